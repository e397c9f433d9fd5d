/*
 * Drives WriteImageFile through each extension it accepts and reads the results back with
 * LoadBitmap. PNG, TIFF and BMP must round-trip exactly, GIF and JPEG only closely, and several
 * refused targets must fail. Each test gets a fresh QTemporaryDir, so file names can repeat across
 * tests. Mixed-case extensions check that the writer matches them regardless of case.
 */
#include "ImageIoTestSupport.h"

#include "image/io/ImageWriter.h"
#include "image/source/PictureSource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

class ImageWriterTest : public ::testing::Test {
protected:
    // Created for each test and removed with its files when the fixture is destroyed.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

    // EXPECT_TRUE records a failure without returning, so loaded stays null when either step
    // fails, and the callers' size checks then report it.
    QImage roundTrip(const QImage& picture, const QString& name, int quality = 100)
    {
        QImage loaded;
        EXPECT_TRUE(WriteImageFile(picture, path(name), quality));
        EXPECT_TRUE(LoadBitmap(path(name), loaded));
        return loaded;
    }
};

TEST_F(ImageWriterTest, LosslessFormatsRoundTripExactly)
{
    const QImage picture = photoLike(37, 23);
    for (const char* name : {"a.png", "b.PNG", "c.tif", "d.tiff", "e.TIF", "f.bmp", "g.Bmp"}) {
        SCOPED_TRACE(name);
        const QImage loaded = roundTrip(picture, QLatin1String(name));
        EXPECT_TRUE(isOpaqueRgb32(loaded));
        // A result of 0 also proves equal sizes, since a size mismatch yields INT_MAX.
        EXPECT_EQ(maxChannelDifference(loaded, picture), 0);
    }
}

TEST_F(ImageWriterTest, GifKeepsFewColoursExactlyAndApproximatesPhotographs)
{
    QImage flat(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < flat.height(); ++y) {
        for (int x = 0; x < flat.width(); ++x)
            flat.setPixel(x, y, qRgb(x / 10 * 60, y / 10 * 80, (x * y) % 5 * 60));
    }
    EXPECT_EQ(maxChannelDifference(roundTrip(flat, QStringLiteral("flat.gif")), flat), 0);
    EXPECT_EQ(maxChannelDifference(roundTrip(flat, QStringLiteral("flat.GIF")), flat), 0);

    const QImage photo = photoLike(120, 80);
    const QImage loaded = roundTrip(photo, QStringLiteral("photo.gif"));
    ASSERT_EQ(loaded.size(), photo.size());
    // A photograph has more colours than a palette holds, so only the mean error is bounded.
    EXPECT_LT(meanChannelDifference(loaded, photo), 6.0);
}

TEST_F(ImageWriterTest, JpegRoundTripsClosely)
{
    const QImage picture = photoLike(64, 48);
    for (const char* name : {"a.jpg", "b.JPG", "c.jpeg", "d.JPEG"}) {
        SCOPED_TRACE(name);
        const QImage loaded = roundTrip(picture, QLatin1String(name));
        ASSERT_EQ(loaded.size(), picture.size());
        EXPECT_TRUE(isOpaqueRgb32(loaded));
        EXPECT_LT(meanChannelDifference(loaded, picture), 4.0);
    }
}

TEST_F(ImageWriterTest, JpegQualityHundredMeansNinety)
{
    const QImage picture = photoLike(64, 48);
    auto bytesAt = [&](int quality) {
        const QString file = path(QStringLiteral("q%1.jpg").arg(quality));
        EXPECT_TRUE(WriteImageFile(picture, file, quality));
        return readFileBytes(file);
    };
    const QByteArray q90 = bytesAt(90);
    // Quality 100 gives the same bytes as 90 while 99 differs, so only 100 is mapped down. Quality
    // 0 still writes a non-empty, smaller file.
    EXPECT_EQ(bytesAt(100), q90);
    EXPECT_NE(bytesAt(99), q90);
    const QByteArray q0 = bytesAt(0);
    EXPECT_FALSE(q0.isEmpty());
    EXPECT_LT(q0.size(), q90.size());
}

TEST_F(ImageWriterTest, BmpIs24Bit)
{
    ASSERT_TRUE(WriteImageFile(photoLike(5, 3), path(QStringLiteral("a.bmp")), 100));
    const QByteArray bytes = readFileBytes(path(QStringLiteral("a.bmp")));
    ASSERT_GT(bytes.size(), 30);
    // Offset 28 is the bits-per-pixel field: the 14-byte file header plus 14 bytes into the info
    // header.
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24);
}

TEST_F(ImageWriterTest, UnknownExtensionWritesNothing)
{
    // a.pcx.tmp ends in .tmp and is refused, whatever suffix precedes it. Each refused name must
    // also leave no file behind.
    for (const char* name : {"a.txt", "a", "a.pcx.tmp"}) {
        EXPECT_FALSE(WriteImageFile(photoLike(5, 3), path(QLatin1String(name)), 100)) << name;
        EXPECT_FALSE(QFile::exists(path(QLatin1String(name)))) << name;
    }
}

TEST_F(ImageWriterTest, UnwritableTargetsFail)
{
    // A directory with an image name cannot be written as a file, and it must still be a directory
    // afterwards.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    EXPECT_FALSE(WriteImageFile(photoLike(5, 3), path(QStringLiteral("folder.png")), 100));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder.png"))).isDir());
    EXPECT_FALSE(WriteImageFile(photoLike(5, 3), path(QStringLiteral("no/such/folder/a.jpg")), 100));
    // A null QImage is refused even with a valid target name.
    EXPECT_FALSE(WriteImageFile(QImage(), path(QStringLiteral("null.png")), 100));
}

TEST_F(ImageWriterTest, FailedWriteLeavesTheExistingFileIntact)
{
    const QString file = path(QStringLiteral("existing.gif"));
    ASSERT_TRUE(WriteImageFile(photoLike(8, 8), file, 100));
    const QByteArray before = readFileBytes(file);
    // GIF cannot hold a side above 65535 pixels.
    QImage tooWide(70000, 1, QImage::Format_RGB32);
    tooWide.fill(Qt::red);
    // The failed write must not touch the target: the old bytes remain, and the folder gains no
    // stray temporary file.
    EXPECT_FALSE(WriteImageFile(tooWide, file, 100));
    EXPECT_EQ(readFileBytes(file), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("existing.gif")});
}

} // namespace
