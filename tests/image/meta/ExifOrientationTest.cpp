/*
 * Checks how the EXIF orientation value is read and applied. orientUpright is tested directly on
 * small noise pictures, and readExifOrientation on hand-built TIFF structures and JPEG streams.
 * LoadBitmap is tested end to end on JPEG and TIFF files given an orientation. The fixture writes
 * each file into a temporary directory and compares what opens against the upright colour-block
 * picture, allowing for JPEG loss. Malformed, out-of-range or unreadable orientation data must
 * leave the picture as stored.
 */
#include "image/io/ImageIoTestSupport.h"
#include "support/ExifTestSupport.h"

#include "image/io/ImageWriter.h"
#include "image/meta/ExifOrientation.h"
#include "image/source/PictureSource.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

namespace {

class ExifOrientationTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    const QImage upright = colourBlocks();

    QString path(const QString& name) const { return dir.filePath(name); }

    QByteArray jpegOf(const QImage& image)
    {
        // Every call writes the same plain.jpg, so each call's returned bytes must be used before
        // the next call.
        const QString file = path(QStringLiteral("plain.jpg"));
        EXPECT_TRUE(WriteImageFile(image, file, 95));
        return readFileBytes(file);
    }

    QImage loaded(const QString& name, const QByteArray& bytes)
    {
        const QString file = path(name);
        EXPECT_TRUE(writeFileBytes(file, bytes));
        QImage image;
        EXPECT_TRUE(LoadBitmap(file, image));
        return image;
    }
};

TEST_F(ExifOrientationTest, EachOrientationTurnsTheStoredPixelsUpright)
{
    const QImage picture = noise(5, 3, 7);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        // Turning the helper's stored form for each orientation upright must give back the exact
        // original pixels.
        QImage image = storedFor(picture, orientation);
        orientUpright(image, orientation);
        EXPECT_EQ(image, picture);
    }
}

TEST_F(ExifOrientationTest, ValuesOutsideOneToEightLeaveThePictureAsStored)
{
    const QImage stored = noise(5, 3, 8);
    for (int orientation : {0, 9, -1, 65535}) {
        QImage image = stored;
        orientUpright(image, orientation);
        EXPECT_EQ(image, stored) << orientation;
    }
}

TEST_F(ExifOrientationTest, EightOrientedJpegsAllOpenAsTheSameUprightPicture)
{
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        // Even orientations use little-endian EXIF and odd ones big-endian, so both byte orders
        // are read.
        const bool littleEndian = orientation % 2 == 0;
        const QByteArray jpeg = withExifSegment(jpegOf(storedFor(upright, orientation)),
                                                orientationExif(littleEndian, quint16(orientation)));
        const QImage image = loaded(QStringLiteral("oriented.jpg"), jpeg);
        EXPECT_EQ(image.size(), upright.size());
        // The size must match exactly, while the pixels may differ by up to 24 because JPEG
        // encoding is lossy.
        EXPECT_LE(interiorDifference(image, upright), 24);
    }
}

TEST_F(ExifOrientationTest, OrientationIsReadWhateverIntegerTypeHoldsIt)
{
    // The codes are TIFF field types. The value is taken at full width and with its sign, so 0xFA
    // as SBYTE is -6 and 0x00010006 as LONG is 65542, both outside 1 to 8. Keeping only the low 16
    // bits would instead read 6.
    const struct {
        const char* what;
        quint16 type;
        quint32 value;
        int expected;
    } cases[] = {
        {"BYTE", 1, 6, 6},
        {"SHORT", 3, 6, 6},
        {"LONG", 4, 6, 6},
        {"SBYTE", 6, 6, 6},
        {"SSHORT", 8, 6, 6},
        {"SLONG", 9, 6, 6},
        {"SBYTE -6", 6, 0xFA, kExifUpright},
        {"SSHORT -2", 8, 0xFFFE, kExifUpright},
        {"SLONG -6", 9, 0xFFFFFFFA, kExifUpright},
        {"LONG past 8 whose low half is 6", 4, 0x00010006, kExifUpright},
        {"RATIONAL", 5, 6, kExifUpright},
    };
    // Every case runs in both byte orders.
    for (const bool littleEndian : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (littleEndian ? " little-endian" : " big-endian"));
            QByteArray tiff = tiffStructure(littleEndian, {{0x0112, c.type, 1, c.value}});
            QBuffer buffer(&tiff);
            buffer.open(QIODevice::ReadOnly);
            EXPECT_EQ(readExifOrientation(buffer), c.expected);
        }
    }
}

TEST_F(ExifOrientationTest, JpegWithTheOrientationAsALongOpensUpright)
{
    const QByteArray exif = tiffStructure(true, {{0x0112, 4, 1, 6}});
    const QImage image = loaded(QStringLiteral("long.jpg"), withExifSegment(jpegOf(storedFor(upright, 6)), exif));
    EXPECT_LE(interiorDifference(image, upright), 24);
}

TEST_F(ExifOrientationTest, DamagedOrLyingExifOpensThePictureAsStored)
{
    const QImage stored = storedFor(upright, 6);
    const QByteArray plain = jpegOf(stored);
    const QImage asStored = loaded(QStringLiteral("plain.jpg"), plain);
    const QByteArray good = orientationExif(true, 6);
    // Bytes 4 to 7 of a TIFF header hold the directory offset. In this little-endian block, byte 4
    // is its low byte, so 0x40 moves the directory to offset 64.
    QByteArray offsetPastEnd = good;
    offsetPastEnd[4] = char(0x40);
    QByteArray countTooLarge = good;
    countTooLarge[8] = char(0xFF);
    QByteArray unknownByteOrder = good;
    // Byte 0 is the first of the two byte-order bytes, which a TIFF header requires to be II or
    // MM.
    unknownByteOrder[0] = 'X';
    const struct {
        const char* what;
        QByteArray exif;
    } cases[] = {
        {"orientation 0", orientationExif(true, 0)},
        {"orientation 9", orientationExif(false, 9)},
        {"directory offset past the block", offsetPastEnd},
        {"more entries than the block holds", countTooLarge},
        {"block cut inside the entry", good.left(14)},
        {"block cut inside the header", good.left(5)},
        {"empty block", QByteArray()},
        {"unknown byte order", unknownByteOrder},
        {"orientation stored as text", tiffStructure(true, {{0x0112, 2, 2, 0x36}})},
    };
    // Each damaged block must open exactly as the same JPEG without EXIF does, pixel for pixel.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = loaded(QStringLiteral("damaged.jpg"), withExifSegment(plain, c.exif));
        EXPECT_EQ(image, asStored);
    }
}

TEST_F(ExifOrientationTest, OrientationIsReadFromTheFirstExifBlockAfterOtherSegments)
{
    QByteArray jpeg = withExifSegment(jpegOf(upright), orientationExif(false, 8));
    // Segment lengths count their own two bytes: 0x0007 is 2 plus the 5 bytes of hello.
    const QByteArray comment("\xFF\xFE\x00\x07hello", 9);
    // An APP1 segment that does not carry EXIF data, so the reader must skip it rather than stop
    // at it. Its length, 0x0006, is 2 plus 4.
    const QByteArray otherApp1("\xFF\xE1\x00\x06http", 8);
    // Offset 2 is right after the start-of-image marker, so both segments come before the EXIF
    // block.
    jpeg.insert(2, comment + otherApp1);
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(readExifOrientation(buffer), 8);
}

TEST_F(ExifOrientationTest, EightOrientedTiffsAllOpenAsTheSameUprightPicture)
{
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QString file = path(QStringLiteral("oriented.tif"));
        ASSERT_TRUE(WriteImageFile(storedFor(upright, orientation), file, 100));
        auto tiff = Exiv2::ImageFactory::open(file.toStdString());
        tiff->readMetadata();
        // Exiv2 sets the orientation tag in the TIFF just written, so LoadBitmap must read it from
        // a TIFF file, and the pixels are compared exactly.
        tiff->exifData()["Exif.Image.Orientation"] = uint16_t(orientation);
        tiff->writeMetadata();
        QImage image;
        ASSERT_TRUE(LoadBitmap(file, image));
        EXPECT_EQ(image, upright);
    }
}

TEST_F(ExifOrientationTest, OtherFormatsAndUnreadableFilesCountAsUpright)
{
    const QString png = path(QStringLiteral("p.png"));
    ASSERT_TRUE(WriteImageFile(upright, png, 100));
    EXPECT_EQ(readExifOrientation(png), kExifUpright);
    // A missing file and a three-byte JPEG that ends just after its first marker both count as
    // upright.
    EXPECT_EQ(readExifOrientation(path(QStringLiteral("missing.jpg"))), kExifUpright);
    ASSERT_TRUE(writeFileBytes(path(QStringLiteral("short.jpg")), QByteArray("\xFF\xD8\xFF", 3)));
    EXPECT_EQ(readExifOrientation(path(QStringLiteral("short.jpg"))), kExifUpright);
}

} // namespace
