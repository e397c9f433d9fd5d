/*
 * Tests that files whose names are not valid UTF-8 keep their exact byte names through listing,
 * opening, saving, thumbnail keys, copy and rename, slide lists, shape files and the trash. The
 * fixture fills a RawNamedFolder with plain.png, a PNG under kCyrillicStem and a JPEG under
 * kLatinStem, writing them by raw bytes. Paths pass into QString through decodeFileName and back
 * through encodeFileName, and rawFolderNames compares names as bytes, so any re-encoding would
 * show. When the file system refuses such names, every test is skipped.
 */
#include "browser/FileListing.h"
#include "browser/FileOperations.h"
#include "browser/OpenRequest.h"
#include "browser/ThumbnailCache.h"
#include "browser/ThumbnailOptions.h"
#include "image/io/ImageWriter.h"
#include "image/source/PictureSource.h"
#include "names/NativeNames.h"
#include "shapes/ShapesFile.h"
#include "shapes/TQShapeList.h"
#include "slides/SlideListFile.h"

#include <QImage>

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"
#include "support/RawFileNames.h"

namespace {

// A 5x3 solid picture; loads are checked against this size.
QImage picture(QRgb colour)
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A folder of pictures named in CP1251, in Latin-1 and in UTF-8, as an old archive from Windows
// unpacked here holds them.
class UndecodableNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteImageFile(picture(0xFF102030), decodeFileName(folder.filePath("plain.png")), 100));
        // The Cyrillic file takes plain.png's bytes; an empty Latin-named file is written first as
        // a probe of whether the file system accepts the name at all.
        if (!writeRawNamedFile(folder.filePath(kCyrillicStem + ".png"), readRawNamedFile(folder.filePath("plain.png")))
            || !writeRawNamedFile(folder.filePath(kLatinStem + ".jpg"), {}))
            GTEST_SKIP() << "the file system refuses names that are not UTF-8";
        // Writing a real JPEG over the Latin name through its decoded path also exercises the
        // program's own writer on such a name.
        ASSERT_TRUE(WriteImageFile(picture(0xFF405060), decodeFileName(folder.filePath(kLatinStem + ".jpg")), 100));
    }

    // Maps a byte name in the folder to the QString path the program works with.
    QString path(const QByteArray& name) const { return decodeFileName(folder.filePath(name)); }

    RawNamedFolder folder;
};

TEST_F(UndecodableNames, AreListedUnderTheirOwnBytes)
{
    // Lists with the default thumbnail patterns and turns each listed path back into bytes, which
    // must equal the names as they were written, in this order.
    const QStringList listed = listFolderFiles(decodeFileName(folder.path()), ThumbnailOptions().patterns());
    QList<QByteArray> names;
    for (const QString& file : listed)
        names << encodeFileName(file);
    EXPECT_EQ(names,
              QList<QByteArray>({folder.filePath("plain.png"), folder.filePath(kCyrillicStem + ".png"),
                                 folder.filePath(kLatinStem + ".jpg")}));
}

TEST_F(UndecodableNames, OpenFromTheListAndTheCommandLine)
{
    // Each odd name goes through the command-line parser after "--" and must come back as a
    // picture request for the same decoded path, which then loads at 5x3.
    for (const QByteArray& name : {kCyrillicStem + ".png", kLatinStem + ".jpg"}) {
        // readableFileName gives a printable form of the name for failure messages.
        SCOPED_TRACE(readableFileName(decodeFileName(name)).toStdString());
        const OpenRequest request = openRequestForArguments({"vistrel", "--", path(name)});
        EXPECT_EQ(request, (OpenRequest{OpenRequest::Kind::Picture, path(name)}));
        const LoadedPicture loaded = loadPicture({request.path, {}, {}});
        ASSERT_TRUE(loaded.ok()) << loaded.reason.toStdString();
        EXPECT_EQ(loaded.image.size(), QSize(5, 3));
    }
    // A file URL whose percent escapes carry the raw bytes (slashes left as they are) must resolve
    // to the same decoded path.
    const QString encodedUrl =
        "file://" + QString::fromLatin1(folder.filePath(kCyrillicStem + ".png").toPercentEncoding("/"));
    EXPECT_EQ(openRequestForArguments({"vistrel", encodedUrl}).path, path(kCyrillicStem + ".png"));
    // No file has the Cyrillic stem with .jpg, so the request kind is Missing.
    EXPECT_EQ(openRequestForArguments({"vistrel", path(kCyrillicStem + ".jpg")}).kind, OpenRequest::Kind::Missing);
}

TEST_F(UndecodableNames, SaveBackUnderTheSameName)
{
    const QString file = path(kCyrillicStem + ".png");
    // Saving over the decoded path must rewrite the existing file: the folder keeps the same three
    // byte names, and the new colour is read back.
    ASSERT_TRUE(WriteImageFile(picture(0xFFA0B0C0), file, 100));
    EXPECT_EQ(rawFolderNames(folder.path()),
              QList<QByteArray>({kLatinStem + ".jpg", "plain.png", kCyrillicStem + ".png"}));
    QImage reread;
    ASSERT_TRUE(LoadBitmap(file, reread));
    EXPECT_EQ(reread.pixel(4, 2), 0xFFA0B0C0);
}

TEST_F(UndecodableNames, ThumbnailsKeyOnTheNamesBytes)
{
    const QByteArray cyrillicUri = ThumbnailCache::uriOf(path(kCyrillicStem + ".png"));
    // The URI carries the name's own bytes, percent-escaped, instead of a UTF-8 re-reading of
    // them.
    EXPECT_EQ(cyrillicUri, "file://" + folder.path() + "/%CF%F0%E8%E2%E5%F2.png");
    // Qt's own reading of the name would give the key of a different name.
    const QString lossy = QString::fromUtf8(folder.filePath(kCyrillicStem + ".png"));
    EXPECT_NE(ThumbnailCache::keyOf(path(kCyrillicStem + ".png")), ThumbnailCache::keyOf(lossy));
}

// A progress sink that ignores positions and never asks to stop, so a copy runs to the end.
struct NoProgress : OperationProgress {
    void setPosition(qint64) override {}
    void advance(qint64) override {}
    bool stopRequested() const override { return false; }
};

TEST_F(UndecodableNames, AreRenamedAndCopiedAsThemselves)
{
    RawNamedFolder copy;
    NoProgress progress;
    // Every overwrite question is answered No.
    PasteSession paste([](const QString&) { return OverwriteAnswer::No; });
    ASSERT_EQ(paste.copyFolderTree(decodeFileName(folder.path()), decodeFileName(copy.path()), progress),
              PasteSession::Result::Copied);
    // The copy holds the same byte names and the same file contents as the source folder.
    EXPECT_EQ(rawFolderNames(copy.path()), rawFolderNames(folder.path()));
    EXPECT_EQ(readRawNamedFile(copy.filePath(kCyrillicStem + ".png")),
              readRawNamedFile(folder.filePath(kCyrillicStem + ".png")));
    EXPECT_TRUE(pathTaken(path(kLatinStem + ".jpg")));
    // The target already exists under the odd name; with the No answer the paste reports Kept.
    EXPECT_EQ(paste.pasteFile(path(kLatinStem + ".jpg"), decodeFileName(copy.filePath(kLatinStem + ".jpg"))),
              PasteSession::Result::Kept)
        << "the copy is found under its name, and the answer keeps it";

    // The old extension is kept, so the target is the Cyrillic stem plus .png, which is taken.
    EXPECT_EQ(renameFile(path("plain.png"), decodeFileName(kCyrillicStem)), RenameResult::Taken)
        << "never over a file whose name Qt cannot read";
    QString renamed;
    ASSERT_EQ(renameFile(path(kCyrillicStem + ".png"), QStringLiteral(u"Привет"), &renamed), RenameResult::Renamed);
    // The new name is stored as UTF-8 bytes, with .png carried over from the old name.
    EXPECT_EQ(encodeFileName(renamed), folder.filePath("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82.png"));
}

TEST_F(UndecodableNames, StayInASlideListSavedAndOpenedAgain)
{
    // The list file itself has an undecodable name, and one entry is an odd name relative to the
    // folder; saving and opening again must return the folder and the entries unchanged.
    const QString list = path(kLatinStem + ".sld");
    const QStringList entries = {decodeFileName(kCyrillicStem + ".png"), "plain.png"};
    ASSERT_EQ(SaveSlideFile(list, decodeFileName(folder.path()), entries).error, SlideListError::None);
    QString openedFolder;
    QStringList opened;
    ASSERT_EQ(OpenSlideFile(list, openedFolder, opened).error, SlideListError::None);
    EXPECT_EQ(openedFolder, decodeFileName(folder.path()));
    EXPECT_EQ(opened, entries);
}

TEST_F(UndecodableNames, ShapesFilesAreSavedAndReadUnderTheirNames)
{
    const QString shapes = path(kCyrillicStem + ".shp");
    ASSERT_TRUE(SaveQShapes(shapes, TQShapeList()));
    // The second save goes over the existing file, and the folder ends up with exactly one .shp
    // under the Cyrillic stem.
    ASSERT_TRUE(SaveQShapes(shapes, TQShapeList())) << "over the file of that name";
    TQShapeList loaded;
    EXPECT_TRUE(LoadQShapes(shapes, loaded));
    EXPECT_EQ(rawFolderNames(folder.path()),
              QList<QByteArray>({kLatinStem + ".jpg", "plain.png", kCyrillicStem + ".png", kCyrillicStem + ".shp"}));
}

TEST_F(UndecodableNames, GoToTheTrashUnderTheirOwnBytes)
{
    RawNamedFolder data;
    // The trash is looked for under XDG_DATA_HOME, so pointing it at a scratch folder keeps these
    // moves out of the user's own trash.
    qputenv("XDG_DATA_HOME", data.path());
    ASSERT_TRUE(writeRawNamedFile(folder.filePath(kCyrillicStem + ".txt"), "first"));
    ASSERT_TRUE(moveToTrash(path(kCyrillicStem + ".png")));
    ASSERT_TRUE(moveToTrash(path(kCyrillicStem + ".txt")));
    EXPECT_EQ(rawFolderNames(folder.path()), QList<QByteArray>({kLatinStem + ".jpg", "plain.png"}));
    const QByteArray trash = data.path() + "/Trash";
    EXPECT_EQ(rawFolderNames(trash + "/files"), QList<QByteArray>({kCyrillicStem + ".png", kCyrillicStem + ".txt"}));
    // The .trashinfo Path= line holds the original raw path, percent-escaped with slashes left as
    // they are.
    EXPECT_TRUE(readRawNamedFile(trash + "/info/" + kCyrillicStem + ".png.trashinfo")
                    .contains("Path=" + folder.filePath(kCyrillicStem + ".png").toPercentEncoding("/")));

    // A second file of the same name gets a name of its own in the trash.
    ASSERT_TRUE(writeRawNamedFile(folder.filePath(kCyrillicStem + ".txt"), "second"));
    ASSERT_TRUE(moveToTrash(path(kCyrillicStem + ".txt")));
    EXPECT_EQ(readRawNamedFile(trash + "/files/" + kCyrillicStem + ".txt"), "first");
    // The first file keeps its name in the trash, and the second gets ".2" added.
    EXPECT_EQ(readRawNamedFile(trash + "/files/" + kCyrillicStem + ".txt.2"), "second");
    // A file that does not exist cannot be trashed, and the call returns false.
    EXPECT_FALSE(moveToTrash(path(kCyrillicStem + ".gone")));
    // Cleanup uses unlink on the raw byte names, because these names may not survive a trip
    // through QString.
    for (const QByteArray& name : rawFolderNames(trash + "/files"))
        ::unlink((trash + "/files/" + name).constData());
    for (const QByteArray& name : rawFolderNames(trash + "/info"))
        ::unlink((trash + "/info/" + name).constData());
}

} // namespace
