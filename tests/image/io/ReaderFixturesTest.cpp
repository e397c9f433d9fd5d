// Files as other programs write them (and a few made byte by byte) open with the right pixels.
#include "ImageIoTestSupport.h"

#include "image/source/PictureSource.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

struct FixtureCase {
    const char* file;
    const char* reference; // a .ppm with the exact pixels, or a picture decoded by LoadBitmap
    int tolerance;
};

QImage reference(const QString& name)
{
    if (name.endsWith(QLatin1String(".ppm")))
        return QImage(fixturePath(name)).convertToFormat(QImage::Format_RGB32);
    QImage image;
    EXPECT_TRUE(LoadBitmap(fixturePath(name), image)) << name.toStdString();
    return image;
}

void expectMatches(const FixtureCase& c)
{
    SCOPED_TRACE(c.file);
    QImage loaded;
    QString reason;
    ASSERT_TRUE(LoadBitmap(fixturePath(QLatin1String(c.file)), loaded, &reason)) << reason.toStdString();
    EXPECT_EQ(loaded.format(), QImage::Format_RGB32);
    EXPECT_TRUE(isOpaqueRgb32(loaded));
    const QImage expected = reference(QLatin1String(c.reference));
    ASSERT_FALSE(expected.isNull());
    EXPECT_LE(maxChannelDifference(loaded, expected), c.tolerance);
}

TEST(ReaderFixturesTest, BmpOfEveryStandardKindHasItsPixels)
{
    const FixtureCase cases[] = {
        // Exact: 5-, 6-, 10- and 2-bit channels scale as (v * 255 + max / 2) / max.
        {"bmp-r5g6b5.bmp", "bmp-r5g6b5.ppm", 0},
        {"bmp-v3-x1r5g5b5.bmp", "bmp-v3-x1r5g5b5.ppm", 0},
        {"bmp-v3-a1r5g5b5.bmp", "bmp-v3-a1r5g5b5.ppm", 0},
        {"bmp-v4-x8r8g8b8.bmp", "bmp-v4-x8r8g8b8.ppm", 0},
        {"bmp-v4-a8r8g8b8.bmp", "bmp-v4-a8r8g8b8.ppm", 0},
        {"bmp-alphabitfields-10bit.bmp", "bmp-alphabitfields-10bit.ppm", 0},
        {"bmp-topdown-24.bmp", "bmp-topdown-24.ppm", 0},
        {"bmp-os2v2-8.bmp", "bmp-os2v2-8.ppm", 0},
        {"bmp-rle8-delta.bmp", "bmp-rle8-delta.ppm", 0},
        {"bmp-rle4.bmp", "bmp-rle4.ppm", 0},
        // As ImageMagick writes them: 124-byte headers with bit-fields, OS/2 1.x, RLE8.
        {"bmp-magick-r5g6b5.bmp", "bmp-source.png", 8},
        {"bmp-magick-x1r5g5b5.bmp", "bmp-source.png", 8},
        {"bmp-magick-a1r5g5b5.bmp", "bmp-alpha-source.png", 8},
        {"bmp-magick-a8r8g8b8.bmp", "bmp-alpha-source.png", 0},
        {"bmp-magick-os2.bmp", "bmp-source.png", 0},
        {"bmp-magick-rle8.bmp", "bmp-source.png", 0},
    };
    for (const FixtureCase& c : cases)
        expectMatches(c);
}

TEST(ReaderFixturesTest, TiffOfEveryCommonKindHasItsPixels)
{
    const FixtureCase cases[] = {
        // 37 x 23 in 16 x 16 tiles: the right and bottom tiles are partial. CMYK goes through the
        // press profile: its tiles show what the same samples show as strips (tiffcp -s).
        {"tiff-tiled-rgb.tif", "tiff-source.png", 0},       {"tiff-tiled-rgb16.tif", "tiff-source.png", 0},
        {"tiff-tiled-palette.tif", "tiff-source.png", 0},   {"tiff-tiled-grey.tif", "tiff-grey.png", 0},
        {"tiff-tiled-bilevel.tif", "tiff-bilevel.png", 0},  {"tiff-tiled-rgba.tif", "tiff-rgba-source.png", 1},
        {"tiff-tiled-cmyk.tif", "tiff-strips-cmyk.tif", 0}, {"tiff-strips-rgb.tif", "tiff-source.png", 0},
    };
    for (const FixtureCase& c : cases)
        expectMatches(c);
}

// Lossy, and the chroma of the partial bottom tiles bleeds (libtiff's own tiff2rgba agrees).
TEST(ReaderFixturesTest, JpegCompressedTiffIsCloseToItsSource)
{
    QImage loaded;
    ASSERT_TRUE(LoadBitmap(fixturePath("tiff-tiled-jpeg.tif"), loaded));
    EXPECT_LT(meanChannelDifference(loaded, reference("tiff-source.png")), 6.0);
}

TEST(ReaderFixturesTest, GifWhoseCodeTableFillsWithoutClearCodeDecodes)
{
    expectMatches({"gif-deferred-clear.gif", "gif-deferred-clear.ppm", 0});
}

TEST(ReaderFixturesTest, UncompressedPcxIsReadRaw)
{
    expectMatches({"pcx-uncompressed.pcx", "pcx-uncompressed.ppm", 0});
}

} // namespace
