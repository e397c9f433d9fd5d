/*
 * Tests the on-disk thumbnail cache as makeThumbnail uses it, against the freedesktop thumbnail
 * layout. An entry is named by the MD5 hex of the file's encoded file URL plus ".png", lives in a
 * size folder, and carries Thumb::URI, Thumb::MTime and Thumb::Size text keys. The fixture writes
 * solid-colour pictures into a temporary folder and roots the cache in its "thumbnails" subfolder.
 * The tests cover a first write and a later hit, a changed file, a recorded failure, and which
 * size folder a requested box edge maps to.
 */
#include "browser/ThumbnailCache.h"
#include "browser/ThumbnailMaker.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class ThumbnailCacheTest : public ::testing::Test {
protected:
    // Writes a solid-colour picture of the given size and returns its path; a failed save is
    // reported as a test failure, but the path is still returned.
    QString picture(const QString& name, QSize size, QRgb color)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString p = dir.filePath(name);
        EXPECT_TRUE(image.save(p));
        return p;
    }

    QTemporaryDir dir;
    // Members are built in declaration order, so dir exists before the cache takes its root from
    // it.
    ThumbnailCache cache{dir.filePath("thumbnails")};
};

TEST_F(ThumbnailCacheTest, WritesAFreedesktopEntryAndHitsIt)
{
    const QString file = picture("big.png", {400, 200}, 0xFF00FF00);
    const QImage first = makeThumbnail(file, {100, 100}, &cache);
    // Aspect ratio is kept inside the box: 400x200 fitted into 100x100 gives 100x50.
    EXPECT_EQ(first.size(), QSize(100, 50));

    const QString key =
        QCryptographicHash::hash(QUrl::fromLocalFile(file).toEncoded(), QCryptographicHash::Md5).toHex() + ".png";
    const QString entry = dir.filePath("thumbnails/normal/" + key);
    const QImage stored(entry);
    EXPECT_EQ(stored.text("Thumb::URI"), QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
    EXPECT_EQ(stored.text("Thumb::MTime"), QString::number(QFileInfo(file).lastModified().toSecsSinceEpoch()));
    EXPECT_EQ(stored.text("Thumb::Size"), QString::number(QFileInfo(file).size()));
    // The stored entry uses the cache edge of the normal folder, 128, so the same 2:1 picture is
    // kept as 128x64.
    EXPECT_EQ(stored.size(), QSize(128, 64));
    // Mask 0x0177 covers every group and other bit plus the owner's execute bit in Qt's permission
    // flags, so the entry must be readable and writable by the owner only.
    EXPECT_EQ(QFileInfo(entry).permissions().toInt() & 0x0177, 0);
    EXPECT_TRUE(QFileInfo(entry).permissions() & QFile::WriteOwner);
    // Mask 0x0077 covers every group and other bit, so the size folder must be closed to everyone
    // but the owner.
    EXPECT_EQ(QFileInfo(dir.filePath("thumbnails/normal")).permissions().toInt() & 0x0077, 0);

    // A hit is used as it is: paint the entry and see the paint come back.
    QImage marked(128, 64, QImage::Format_RGB32);
    marked.fill(0xFFFF0000);
    // Overwriting the entry with red shows that the next call returns the stored image rather than
    // scaling the picture again.
    ASSERT_TRUE(cache.store(file, 128, marked));
    EXPECT_EQ(makeThumbnail(file, {100, 100}, &cache).pixel(5, 5), 0xFFFF0000);
}

TEST_F(ThumbnailCacheTest, AChangedFileGetsANewThumbnail)
{
    const QString file = picture("p.png", {300, 300}, 0xFF0000FF);
    makeThumbnail(file, {100, 100}, &cache);
    // Rewrites the same path in yellow.
    picture("p.png", {300, 300}, 0xFFFFFF00);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Moving the modification time an hour ahead guarantees that Thumb::MTime no longer matches,
    // even if both writes fall in the same second.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
    f.close();
    QImage found;
    EXPECT_EQ(cache.find(file, 128, found), ThumbnailCache::Lookup::Miss);
    // The miss makes makeThumbnail render again from the new content, and that new entry is then a
    // hit.
    EXPECT_EQ(makeThumbnail(file, {100, 100}, &cache).pixel(5, 5), 0xFFFFFF00);
    EXPECT_EQ(cache.find(file, 128, found), ThumbnailCache::Lookup::Hit);
}

TEST_F(ThumbnailCacheTest, AnUnreadablePictureIsRecordedAsAFailure)
{
    const QString file = dir.filePath("broken.jpg");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes open like a JPEG but hold no picture, so decoding fails.
    f.write("\xFF\xD8\xFF\xE0 not really a jpeg");
    f.close();
    EXPECT_TRUE(makeThumbnail(file, {100, 100}, &cache).isNull());
    // A failed decode leaves a record under the fail folder, and find later reports Failed instead
    // of Miss.
    EXPECT_TRUE(QFileInfo::exists(cache.failurePath(file)));
    EXPECT_TRUE(cache.failurePath(file).contains("/fail/vistrel-"));
    QImage found;
    EXPECT_EQ(cache.find(file, 128, found), ThumbnailCache::Lookup::Failed);
}

TEST_F(ThumbnailCacheTest, SizeFoldersCoverTheBox)
{
    // A box edge of 100 fits the normal folder's 128; 129 is just over it and goes to large; 600
    // is above large and x-large and lands in xx-large.
    EXPECT_EQ(ThumbnailCache::sizeFolder(ThumbnailCache::cacheEdge(100)), "normal");
    EXPECT_EQ(ThumbnailCache::sizeFolder(ThumbnailCache::cacheEdge(129)), "large");
    EXPECT_EQ(ThumbnailCache::sizeFolder(ThumbnailCache::cacheEdge(600)), "xx-large");
}

} // namespace
