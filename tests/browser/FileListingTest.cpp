/*
 * Tests that listing a folder against picture patterns returns full paths grouped by the order of
 * the patterns and sorted within each group in natural order without regard to letter case. It
 * also tests that a missing folder lists nothing and that folderReadFailure reports the system's
 * own error text. Each test fills a temporary folder with empty files made by touch. The second
 * test clears one extension flag in ThumbnailOptions and checks both the rebuilt filter string and
 * the listing it drives.
 */
#include "browser/FileListing.h"
#include "browser/ThumbnailOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Reduces full paths to bare file names so expectations do not depend on where the temporary
// folder was made.
QStringList namesOf(const QStringList& paths)
{
    QStringList names;
    for (const QString& p : paths)
        names << QFileInfo(p).fileName();
    return names;
}

// ASSERT_TRUE inside a void helper returns only from this helper; the calling test carries on.
void touch(const QTemporaryDir& dir, const QStringList& names)
{
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
}

TEST(FileListing, GroupsByPatternInNaturalCaseInsensitiveOrder)
{
    QTemporaryDir dir;
    // notes.txt matches no pattern and must not appear in the listing.
    touch(dir, {"img10.jpg", "img2.jpg", "Img1.JPG", "b.png", "a.gif", "notes.txt", "c.jpeg", "A.png"});
    const ThumbnailOptions options;
    // "Img1.JPG" lands in the jpg group, so patterns match without regard to case, and "img2"
    // comes before "img10", which shows the sort is natural rather than plain text order.
    const QStringList listed = listFolderFiles(dir.path(), options.patterns());
    // Start filter order: gif, pcx, png, jpg, jpeg, bmp, tif, tiff.
    EXPECT_EQ(namesOf(listed), QStringList({"a.gif", "A.png", "b.png", "Img1.JPG", "img2.jpg", "img10.jpg", "c.jpeg"}));
    EXPECT_EQ(listed.first(), dir.filePath("a.gif"));
}

TEST(FileListing, UncheckingGifRebuildsTheFilterInTheFixedOrder)
{
    QTemporaryDir dir;
    touch(dir, {"a.gif", "b.bmp", "c.pcx", "d.tiff", "e.tif", "f.png", "g.jpeg", "h.jpg"});
    ThumbnailOptions options;
    // The test name treats this flag as gif. The flag has no effect on Filter until rebuildFilter
    // runs.
    options.ExtArr[3] = false;
    options.rebuildFilter();
    EXPECT_EQ(options.Filter,
              "All Files (*.jpg;*.jpeg;*.png;*.tif;*.tiff;*.pcx;*.bmp)|"
              "*.jpg;*.jpeg;*.png;*.tif;*.tiff;*.pcx;*.bmp");
    // One file per remaining pattern, so the listing order mirrors the rebuilt filter's order
    // exactly.
    EXPECT_EQ(namesOf(listFolderFiles(dir.path(), options.patterns())),
              QStringList({"h.jpg", "g.jpeg", "f.png", "e.tif", "d.tiff", "c.pcx", "b.bmp"}));
}

TEST(FileListing, AMissingFolderListsNothing)
{
    EXPECT_TRUE(listFolderFiles("/no/such/folder/here", {"*.jpg"}).isEmpty());
}

TEST(FileListing, AFolderThatCannotBeListedSaysWhyInTheSystemsWords)
{
    QTemporaryDir dir;
    touch(dir, {"plain.jpg"});
    // An empty string means the folder can be read.
    EXPECT_EQ(folderReadFailure(dir.path()), "");
    EXPECT_EQ(folderReadFailure(dir.filePath("plain.jpg")), "Not a directory");
    EXPECT_EQ(folderReadFailure(dir.filePath("gone")), "No such file or directory");
    // Permission bits do not stop root, so the closed-folder check is meaningless there.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    QDir().mkdir(dir.filePath("closed"));
    QFile::setPermissions(dir.filePath("closed"), QFileDevice::Permissions());
    EXPECT_EQ(folderReadFailure(dir.filePath("closed")), "Permission denied");
    // Restoring the owner's rights lets QTemporaryDir remove the folder when it is destroyed.
    QFile::setPermissions(dir.filePath("closed"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
