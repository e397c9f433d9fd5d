/*
 * Checks RotateLeft and RotateRight against the index mapping a quarter turn implies. The checks
 * run on a tiny picture with all pixels distinct and on odd-sized pictures from photoLike. Other
 * tests require round trips to restore the pixels exactly, the two-argument form to swap buffers
 * with its spare, and a spare that shares data with another image to leave that image untouched.
 * Non-RGB32 input must come out as RGB32.
 */
#include "ImageIoTestSupport.h"

#include "image/common/Rotation.h"

#include <gtest/gtest.h>

namespace {

// 3 x 2, every pixel distinct:  a b c
//                               d e f
QImage threeByTwo()
{
    // Red varies by column and green by row, so a pixel in the wrong place cannot match.
    QImage image(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(10 * x, 100 + 10 * y, 7));
    }
    return image;
}

TEST(RotationTest, LeftTurnsCounterClockwise)
{
    const QImage old = threeByTwo();
    QImage image = old;
    // A left turn maps new (x, y) to old (width - 1 - y, x), so the new top-left pixel is old (2,
    // 0), which is c.
    RotateLeft(image);
    ASSERT_EQ(image.size(), QSize(2, 3));
    // c f / b e / a d
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(image.pixel(x, y), old.pixel(old.width() - 1 - y, x)) << x << ',' << y;
    }
    EXPECT_EQ(image.pixel(0, 0), old.pixel(2, 0));
}

TEST(RotationTest, RightTurnsClockwise)
{
    const QImage old = threeByTwo();
    QImage image = old;
    // A right turn maps new (x, y) to old (y, height - 1 - x), so the new top-left pixel is old
    // (0, 1), which is d.
    RotateRight(image);
    ASSERT_EQ(image.size(), QSize(2, 3));
    // d a / e b / f c
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(image.pixel(x, y), old.pixel(y, old.height() - 1 - x)) << x << ',' << y;
    }
    EXPECT_EQ(image.pixel(0, 0), old.pixel(0, 1));
}

TEST(RotationTest, LeftThenRightRestoresExactlyAcrossTileEdges)
{
    const QImage original = photoLike(131, 70);
    QImage image = original;
    RotateLeft(image);
    EXPECT_EQ(image.size(), QSize(70, 131));
    RotateRight(image);
    EXPECT_EQ(image, original);
    // Four right turns make a full circle and must leave the pixels unchanged.
    for (int i = 0; i < 4; ++i)
        RotateRight(image);
    EXPECT_EQ(image, original);
}

TEST(RotationTest, MappingHoldsAcrossTileAndBlockEdges)
{
    const QImage old = photoLike(133, 71);
    QImage left = old, right = old;
    RotateLeft(left);
    RotateRight(right);
    ASSERT_EQ(left.size(), QSize(71, 133));
    ASSERT_EQ(right.size(), QSize(71, 133));
    for (int y = 0; y < 133; ++y) {
        for (int x = 0; x < 71; ++x) {
            ASSERT_EQ(left.pixel(x, y), old.pixel(old.width() - 1 - y, x)) << x << ',' << y;
            ASSERT_EQ(right.pixel(x, y), old.pixel(y, old.height() - 1 - x)) << x << ',' << y;
        }
    }
}

TEST(RotationTest, SpareBufferIsReusedAndReceivesTheOldRaster)
{
    const QImage original = photoLike(70, 40);
    // copy() gives the raster a buffer of its own, so its address can be followed through both
    // turns.
    QImage raster = original.copy();
    const uchar* firstBuffer = raster.constBits();
    QImage spare;
    RotateLeft(raster, spare);
    EXPECT_EQ(spare, original);
    // The second turn writes into the spare's buffer, which held the first raster, so the raster
    // ends at its first address.
    RotateRight(raster, spare);
    EXPECT_EQ(raster, original);
    EXPECT_EQ(raster.constBits(), firstBuffer);
}

TEST(RotationTest, SharedSpareIsNeverWrittenThrough)
{
    const QImage raster0 = photoLike(30, 20, 5);
    const QImage keep = photoLike(20, 30, 6);
    const QImage keepCopy = keep.copy();
    QImage raster = raster0;
    // spare shares keep's data, so writing the rotation into it without detaching would alter
    // keep.
    QImage spare = keep;
    RotateRight(raster, spare);
    EXPECT_EQ(keep, keepCopy);
    RotateLeft(raster);
    EXPECT_EQ(raster, raster0);
}

TEST(RotationTest, OtherFormatsComeOutAsRgb32)
{
    QImage image = photoLike(5, 3).convertToFormat(QImage::Format_RGB888);
    RotateRight(image);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.size(), QSize(3, 5));
}

} // namespace
