/*
 * Tests that the shown main window's folder tree and picture browser handle subfolders whose
 * on-disk names are raw bytes in different encodings. SetUp shows the windows in a temporary
 * folder through a ScriptedUiHost and makes an "archive" folder plus each subfolder with POSIX
 * mkdir on raw byte names. Each subfolder gets a picture.png filled with its own colour. Tests
 * turn the shown paths back into bytes with encodeFileName and compare them with the raw names,
 * proving each folder keeps its exact bytes. TearDown removes everything by raw names.
 */
#include "app/ScriptedUiHost.h"
#include "app/ShownWindows.h"
#include "browser/FolderModel.h"
#include "browser/FolderTreeView.h"
#include "image/Document.h"
#include "image/io/ImageWriter.h"
#include "main/TMainForm.h"
#include "names/NativeNames.h"
#include "support/QStringPrinter.h"
#include "support/RawFileNames.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A folder from an old Windows archive beside a new one: subfolders named in UTF-8, in CP1251 and
// in Latin-1, each holding one picture of its own colour.
class FolderTreeNames : public ::testing::Test {
protected:
    // name holds the bytes on disk, readable is the label the tree is expected to show, and colour
    // identifies which picture was loaded.
    struct Subfolder {
        QByteArray name;
        QString readable;
        QRgb colour;
    };
    const QList<Subfolder> subfolders = {{"caf\xc3\xa9 new", "caf\u00e9 new", 0xFF0000FF},
                                         {kLatinStem, "caf\u00e9", 0xFF00FF00},
                                         {kCyrillicStem, "\u041f\u0440\u0438\u0432\u0435\u0442", 0xFFFF0000}};

    void SetUp() override
    {
        windows = showWindowsIn(dir, host);
        ASSERT_EQ(::mkdir(raw({}).constData(), 0755), 0);
        for (const Subfolder& subfolder : subfolders) {
            // Some file systems reject byte names that are not valid UTF-8, so the whole test is
            // skipped there.
            if (::mkdir(raw(subfolder.name).constData(), 0755) != 0)
                GTEST_SKIP() << "the file system refuses names that are not UTF-8";
            QImage image(6, 4, QImage::Format_RGB32);
            image.fill(subfolder.colour);
            ASSERT_TRUE(WriteImageFile(image, picture(subfolder.name), 100));
        }
    }

    void TearDown() override
    {
        windows.reset();
        // Removal walks the raw byte names read back from disk, so every entry is reached whatever
        // its encoding.
        for (const QByteArray& name : rawFolderNames(raw({}))) {
            for (const QByteArray& file : rawFolderNames(raw(name)))
                ::unlink((raw(name) + '/' + file).constData());
            ::rmdir(raw(name).constData());
        }
        ::rmdir(raw({}).constData());
    }

    // An empty name gives the archive folder itself, otherwise the name is joined under it as
    // bytes. path and picture decode these same bytes, so their strings map back to the names on
    // disk.
    QByteArray raw(const QByteArray& name) const
    {
        const QByteArray archive = QFile::encodeName(dir.filePath("archive"));
        return name.isEmpty() ? archive : archive + '/' + name;
    }
    QString path(const QByteArray& name) const { return decodeFileName(raw(name)); }
    QString picture(const QByteArray& name) const { return decodeFileName(raw(name) + "/picture.png"); }

    TMainForm& form() { return *windows->MainForm; }
    FolderTreeView& tree() { return *form().FolderTree; }

    QTemporaryDir dir;
    ScriptedUiHost host;
    std::unique_ptr<AppWindows> windows;
};

TEST_F(FolderTreeNames, ListsEverySubfolderUnderItsReadableName)
{
    ASSERT_TRUE(tree().setPath(path({})));
    tree().expand(tree().currentIndex());
    const QAbstractItemModel& model = *tree().model();
    const QModelIndex archive = tree().currentIndex();
    QStringList shown;
    for (int row = 0; row < model.rowCount(archive); ++row)
        shown << model.index(row, 0, archive).data().toString();
    EXPECT_EQ(shown, QStringList({"caf\u00e9", "caf\u00e9 new", "\u041f\u0440\u0438\u0432\u0435\u0442"}));
}

// Chosen by setPath or picked by the user, the folder keeps its own bytes: the browser lists its
// picture and shows it, and the tree names the very folder.
TEST_F(FolderTreeNames, AChosenSubfolderShowsItsPictures)
{
    ASSERT_TRUE(tree().setPath(path({})));
    tree().expand(tree().currentIndex());
    const QModelIndex archive = tree().currentIndex();
    for (const Subfolder& subfolder : subfolders) {
        ASSERT_TRUE(tree().setPath(path(subfolder.name))) << subfolder.readable.toStdString();
        waitForPictures(form());
        // The tree path, the browser's folder and the shown document's file must each encode back
        // to the subfolder's exact bytes.
        EXPECT_EQ(encodeFileName(tree().path()), raw(subfolder.name));
        EXPECT_EQ(encodeFileName(windows->Folder.folder()), raw(subfolder.name));
        EXPECT_EQ(encodeFileName(form().document().FileName), raw(subfolder.name) + "/picture.png");
        // The first pixel's colour confirms that this subfolder's own picture was loaded.
        EXPECT_EQ(form().document().ShapeBuffer.pixel(0, 0), subfolder.colour) << subfolder.readable.toStdString();
    }
    for (int row = 0; row < tree().model()->rowCount(archive); ++row) {
        const QModelIndex item = tree().model()->index(row, 0, archive);
        // This pass chooses each row the way the user would. The last section of the tree's path
        // must read as that row's label, and the shown document must lie in that folder.
        tree().setCurrentIndex(item);
        waitForPictures(form());
        EXPECT_EQ(readableFileName(tree().path().section('/', -1)), item.data().toString());
        EXPECT_EQ(form().document().FileName, tree().path() + "/picture.png");
    }
    // Anything shown through the host counts as a failure and is printed one entry per line.
    EXPECT_TRUE(host.shown.isEmpty()) << host.shown.join(QChar(10)).toStdString();
}

// Folders made and removed behind the program's back show after Refresh.
TEST_F(FolderTreeNames, RefreshListsTheFoldersAnew)
{
    ASSERT_TRUE(tree().setPath(path({})));
    tree().expand(tree().currentIndex());
    const QModelIndex archive = tree().currentIndex();
    ASSERT_EQ(tree().model()->rowCount(archive), subfolders.size());
    // A new folder is made and the Latin-1 one is removed outside the program. The tree shows
    // these changes only after RefreshItem is triggered, and its path stays on the archive.
    ASSERT_EQ(::mkdir(raw("\xff\xff").constData(), 0755), 0);
    ASSERT_EQ(::unlink((raw(kLatinStem) + "/picture.png").constData()), 0);
    ASSERT_EQ(::rmdir(raw(kLatinStem).constData()), 0);
    form().RefreshItem->trigger();
    QStringList shown;
    for (int row = 0; row < tree().model()->rowCount(archive); ++row)
        shown << tree().model()->index(row, 0, archive).data().toString();
    EXPECT_EQ(shown, QStringList({"caf\u00e9 new", "\u041f\u0440\u0438\u0432\u0435\u0442", "\u044f\u044f"}));
    EXPECT_EQ(tree().path(), path({}));
}

} // namespace
