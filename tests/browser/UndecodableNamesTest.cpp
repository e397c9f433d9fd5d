#include "browser/FileListing.h"
#include "browser/OpenRequest.h"
#include "browser/ThumbnailCache.h"
#include "browser/ThumbnailOptions.h"
#include "image/io/ImageWriter.h"
#include "image/source/PictureSource.h"
#include "names/NativeNames.h"

#include <QImage>

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"
#include "support/RawFileNames.h"

namespace {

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
        if (!writeRawNamedFile(folder.filePath(kCyrillicStem + ".png"), readRawNamedFile(folder.filePath("plain.png")))
            || !writeRawNamedFile(folder.filePath(kLatinStem + ".jpg"), {}))
            GTEST_SKIP() << "the file system refuses names that are not UTF-8";
        ASSERT_TRUE(WriteImageFile(picture(0xFF405060), decodeFileName(folder.filePath(kLatinStem + ".jpg")), 100));
    }

    QString path(const QByteArray& name) const { return decodeFileName(folder.filePath(name)); }

    RawNamedFolder folder;
};

TEST_F(UndecodableNames, AreListedUnderTheirOwnBytes)
{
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
    for (const QByteArray& name : {kCyrillicStem + ".png", kLatinStem + ".jpg"}) {
        SCOPED_TRACE(readableFileName(decodeFileName(name)).toStdString());
        const OpenRequest request = openRequestForArguments({"vistrel", "--", path(name)});
        EXPECT_EQ(request, (OpenRequest{OpenRequest::Kind::Picture, path(name)}));
        const LoadedPicture loaded = loadPicture({request.path, {}, {}});
        ASSERT_TRUE(loaded.ok()) << loaded.reason.toStdString();
        EXPECT_EQ(loaded.image.size(), QSize(5, 3));
    }
    const QString encodedUrl =
        "file://" + QString::fromLatin1(folder.filePath(kCyrillicStem + ".png").toPercentEncoding("/"));
    EXPECT_EQ(openRequestForArguments({"vistrel", encodedUrl}).path, path(kCyrillicStem + ".png"));
    EXPECT_EQ(openRequestForArguments({"vistrel", path(kCyrillicStem + ".jpg")}).kind, OpenRequest::Kind::Missing);
}

TEST_F(UndecodableNames, SaveBackUnderTheSameName)
{
    const QString file = path(kCyrillicStem + ".png");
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
    EXPECT_EQ(cyrillicUri, "file://" + folder.path() + "/%CF%F0%E8%E2%E5%F2.png");
    // Qt's own reading of the name would give the key of a different name.
    const QString lossy = QString::fromUtf8(folder.filePath(kCyrillicStem + ".png"));
    EXPECT_NE(ThumbnailCache::keyOf(path(kCyrillicStem + ".png")), ThumbnailCache::keyOf(lossy));
}

} // namespace
