/*
 * Checks that LoadBitmap turns files of many encodings and pixel layouts into opaque RGB32 images
 * that keep their colours. Most cases write a QImage with QImageWriter into a temporary directory
 * and load it back. The result is compared with the source drawn over white, within a per-case
 * tolerance. Other cases load prepared files and compare them with a PNG of the same picture or
 * with known pixels. CMYK TIFFs are built directly with libtiff through writeInkTiff, so strips
 * and tiles of 8 or 16 bits can be set side by side. One tiled file is damaged to check that a
 * failed load gives a reason and leaves the target image untouched.
 */
#include "ImageIoTestSupport.h"

#include "image/color/CmykConversion.h"
#include "image/source/PictureSource.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

#include <tiffio.h>

namespace {

// One round-trip case: the picture to encode, the QImageWriter format name (the test maps "tif" to
// "tiff"), and the largest per-channel difference allowed after loading. Alpha cases allow 1 and
// the JPEG case allows 3; the rest must match exactly.
struct EncodedCase {
    const char* name;
    QImage source;
    const char* format;
    int tolerance;
};

// Pixel (x, y) takes palette index (x + 2y) mod the palette size, so every entry appears and
// neighbouring rows are shifted; with two colours, pixel (3, 1) gets 5 % 2 = 1. The palette must
// not be empty, since the index is taken modulo its size.
QImage indexed(QImage::Format format, const QList<QRgb>& colors, int width, int height)
{
    QImage image(width, height, format);
    image.setColorTable(colors);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint((x + 2 * y) % colors.size()));
    }
    return image;
}

// Pixel (x, y) takes entry (x + y) mod 4 of four colours whose alphas are 0, 128, 255 and 64, so
// blending over white is exercised at clear, partial and opaque levels on every row.
QImage withAlpha()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    const QRgb colors[] = {qRgba(255, 0, 0, 0), qRgba(0, 0, 0, 128), qRgba(10, 200, 30, 255), qRgba(0, 0, 255, 64)};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, colors[(x + y) % 4]);
    }
    return image;
}

// What the reader must give: the picture composited over white.
QImage overWhite(const QImage& source)
{
    // Filling white first means the default source-over drawing blends each source pixel onto
    // white by its alpha, while opaque pixels come through unchanged.
    QImage expected(source.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    painter.drawImage(0, 0, source);
    return expected;
}

// The same photo is converted per case, so the grey, 16-bit and 24-bit layouts carry the same
// content. The alpha cases allow 1 for rounding in the blend, and the JPEG case allows 3 for lossy
// coding.
std::vector<EncodedCase> encodedCases()
{
    const QList<QRgb> two = {qRgb(255, 0, 0), qRgb(0, 0, 255)};
    const QList<QRgb> three = {qRgb(12, 34, 56), qRgb(200, 100, 0), qRgb(255, 255, 255)};
    const QList<QRgb> seeThrough = {qRgba(0, 0, 0, 0), qRgb(0, 128, 0)};
    const QImage photo = photoLike(19, 13);
    return {
        {"1-bit PNG", indexed(QImage::Format_Mono, two, 11, 5), "png", 0},
        {"palette PNG", indexed(QImage::Format_Indexed8, three, 7, 5), "png", 0},
        {"palette PNG with a transparent entry", indexed(QImage::Format_Indexed8, seeThrough, 7, 5), "png", 0},
        {"grey PNG", photo.convertToFormat(QImage::Format_Grayscale8), "png", 0},
        {"16-bit grey PNG", photo.convertToFormat(QImage::Format_Grayscale16), "png", 0},
        {"16-bit RGB PNG", photo.convertToFormat(QImage::Format_RGBX64), "png", 0},
        {"alpha PNG", withAlpha(), "png", 1},
        {"16-bit alpha PNG", withAlpha().convertToFormat(QImage::Format_RGBA64), "png", 1},
        {"1-bit BMP", indexed(QImage::Format_Mono, two, 11, 5), "bmp", 0},
        {"palette BMP", indexed(QImage::Format_Indexed8, three, 7, 5), "bmp", 0},
        {"24-bit BMP", photo.convertToFormat(QImage::Format_RGB888), "bmp", 0},
        {"grey TIFF", photo.convertToFormat(QImage::Format_Grayscale8), "tif", 0},
        {"palette TIFF", indexed(QImage::Format_Indexed8, three, 7, 5), "tif", 0},
        {"alpha TIFF", withAlpha(), "tif", 1},
        {"grey JPEG", photo.convertToFormat(QImage::Format_Grayscale8), "jpg", 3},
    };
}

TEST(LoadBitmapTest, EveryPixelLayoutLoadsAsOpaqueRgb32WithItsColours)
{
    QTemporaryDir dir;
    for (const EncodedCase& c : encodedCases()) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("input.") + QLatin1String(c.format));
        // QImageWriter knows the format as "tiff", while the path keeps the .tif suffix.
        QImageWriter writer(path, c.format == QByteArray("tif") ? "tiff" : c.format);
        // Quality matters only for the JPEG case; the maximum keeps its loss within the tolerance
        // of 3.
        writer.setQuality(100);
        // The assertion ends the test at the first case that cannot be written, since there would
        // be nothing to load.
        ASSERT_TRUE(writer.write(c.source)) << writer.errorString().toStdString();
        QImage loaded;
        ASSERT_TRUE(LoadBitmap(path, loaded));
        EXPECT_TRUE(isOpaqueRgb32(loaded));
        // The expected image is the source composited over white, so transparent palette entries
        // and alpha pixels must come back white or blended toward it.
        EXPECT_LE(maxChannelDifference(loaded, overWhite(c.source)), c.tolerance);
    }
}

// The GIF stores its rows in interlaced passes; an exact match with the PNG of the same rows shows
// that they are put back in display order.
TEST(LoadBitmapTest, InterlacedGifRowsComeBackInOrder)
{
    QImage gif, reference;
    ASSERT_TRUE(LoadBitmap(fixturePath("interlaced.gif"), gif));
    ASSERT_TRUE(LoadBitmap(fixturePath("rows.png"), reference));
    EXPECT_TRUE(isOpaqueRgb32(gif));
    EXPECT_EQ(maxChannelDifference(gif, reference), 0);
}

// Only the first frame counts, at that frame's 8 x 6 size, and all of its pixels must be pure red.
TEST(LoadBitmapTest, AnimatedGifGivesItsFirstFrameAtTheFramesOwnSize)
{
    QImage gif;
    ASSERT_TRUE(LoadBitmap(fixturePath("animated.gif"), gif));
    ASSERT_EQ(gif.size(), QSize(8, 6));
    QImage red(8, 6, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    EXPECT_EQ(maxChannelDifference(gif, red), 0);
}

// Pixels coded with the transparent index must load as white, while the others keep their colour.
// The probes at the left columns expect red and those at the right expect white.
TEST(LoadBitmapTest, TransparentGifPixelsBecomeWhite)
{
    QImage gif;
    ASSERT_TRUE(LoadBitmap(fixturePath("transparent.gif"), gif));
    ASSERT_EQ(gif.size(), QSize(6, 4));
    EXPECT_TRUE(isOpaqueRgb32(gif));
    EXPECT_EQ(gif.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(gif.pixel(2, 3), qRgb(255, 0, 0));
    EXPECT_EQ(gif.pixel(3, 0), qRgb(255, 255, 255));
    EXPECT_EQ(gif.pixel(5, 3), qRgb(255, 255, 255));
}

// The tiled file must give exactly the pixels of the PNG with the same gradient, so any tile
// placed at the wrong offset would show.
TEST(LoadBitmapTest, TiledTiffMatchesItsSource)
{
    QImage tiff, reference;
    ASSERT_TRUE(LoadBitmap(fixturePath("tiled.tif"), tiff));
    ASSERT_TRUE(LoadBitmap(fixturePath("gradient.png"), reference));
    EXPECT_TRUE(isOpaqueRgb32(tiff));
    EXPECT_EQ(maxChannelDifference(tiff, reference), 0);
}

// Only the first page is read: its 10 x 8 size and its red bottom-right pixel identify it.
TEST(LoadBitmapTest, MultiPageTiffGivesItsFirstPage)
{
    QImage tiff;
    ASSERT_TRUE(LoadBitmap(fixturePath("multipage.tif"), tiff));
    ASSERT_EQ(tiff.size(), QSize(10, 8));
    EXPECT_EQ(tiff.pixel(9, 7), qRgb(255, 0, 0));
}

// Both JPEGs encode the quadrant picture of quadrants.png; they are sampled at the four quadrant
// centres only.
TEST(LoadBitmapTest, CmykAndProgressiveJpegsKeepTheirColours)
{
    QImage reference;
    ASSERT_TRUE(LoadBitmap(fixturePath("quadrants.png"), reference));
    for (const char* name : {"cmyk-adobe.jpg", "progressive.jpg"}) {
        SCOPED_TRACE(name);
        QImage jpeg;
        ASSERT_TRUE(LoadBitmap(fixturePath(name), jpeg));
        EXPECT_TRUE(isOpaqueRgb32(jpeg));
        // Quadrant centres, clear of the colour edges JPEG blurs.
        for (const QPoint p : {QPoint(8, 8), QPoint(24, 8), QPoint(8, 24), QPoint(24, 24)}) {
            const QRgb got = jpeg.pixel(p), want = reference.pixel(p);
            // CMYK goes through a press profile, so only the progressive file keeps them exactly.
            if (QString(name).startsWith("cmyk")) {
                EXPECT_TRUE(printedLike(got, want)) << std::hex << got << " for " << want;
                continue;
            }
            // The progressive file is allowed 12 per channel for JPEG's loss at the sampled
            // points.
            EXPECT_NEAR(qRed(got), qRed(want), 12);
            EXPECT_NEAR(qGreen(got), qGreen(want), 12);
            EXPECT_NEAR(qBlue(got), qBlue(want), 12);
        }
    }
}

// The same picture is written under upper- and mixed-case suffixes. The writer's format comes from
// the lowercased suffix, with both "tif" and "tiff" mapped to "tiff". LoadBitmap must read each
// file back at the picture's size.
TEST(LoadBitmapTest, ExtensionIsMatchedIgnoringCase)
{
    QTemporaryDir dir;
    const QImage picture = indexed(QImage::Format_Indexed8, {qRgb(1, 2, 3), qRgb(250, 128, 7)}, 6, 4);
    for (const char* name : {"a.PNG", "b.Tif", "c.TIFF", "d.BMP", "e.JPG", "f.JPEG"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QLatin1String(name));
        const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
        ASSERT_TRUE(QImageWriter(path, format.startsWith("tif") ? "tiff" : format).write(picture));
        QImage loaded;
        ASSERT_TRUE(LoadBitmap(path, loaded));
        EXPECT_EQ(loaded.size(), picture.size());
    }
}

// How a CMYK TIFF of the tests is laid out: strips of 8 rows, or tiles of 16 x 16 pixels.
struct CmykLayout {
    // Bits per ink sample, 8 or 16; storedInk widens each 8-bit value by 257 for 16.
    int bits = 8;
    bool tiled = false;
    // A libtiff COMPRESSION_ constant; LZW unless a case asks for COMPRESSION_NONE.
    uint16_t compression = COMPRESSION_LZW;
};

using InkAt = std::function<std::array<uchar, 4>(int x, int y)>;

// Packs the inks of a block starting at (left, top) into libtiff's contiguous CMYK layout: each of
// `height` rows holds `columns` pixels of four samples. Only columns inside the picture width are
// filled, and the rest stay zero. For 16 bits a value v is stored as v × 257, so 255 becomes 65535
// and 128 becomes 32896, in native byte order.
std::vector<uchar> storedInk(const InkAt& ink, int bits, int left, int top, int width, int height, int columns)
{
    std::vector<uchar> bytes(size_t(columns) * 4 * size_t(bits / 8) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < std::min(columns, width - left); ++x)
            for (int i = 0; i < 4; ++i) {
                const uchar value = ink(left + x, top + y)[size_t(i)];
                // The index counts samples, not bytes. For 16 bits it indexes the buffer viewed as
                // uint16_t, which is why the size above is doubled.
                const size_t at = (size_t(y) * size_t(columns) + size_t(x)) * 4 + size_t(i);
                if (bits == 16)
                    reinterpret_cast<uint16_t*>(bytes.data())[at] = uint16_t(value * 257);
                else
                    bytes[at] = value;
            }
    return bytes;
}

// Writes a contiguous CMYK TIFF of `size`, calling `ink` for every pixel inside the picture. It
// returns false if the file cannot be opened or if any tile or scanline write fails, and it stops
// writing at the first failure. Once opened, the handle is closed on every path.
bool writeInkTiff(const QString& path, QSize size, const InkAt& ink, const CmykLayout& layout)
{
    constexpr int kTile = 16;
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, size.width());
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, size.height());
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, layout.bits);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression);
    bool ok = true;
    if (layout.tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kTile);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, kTile);
        // Edge tiles are written whole, their part outside the picture left empty.
        for (int top = 0; top < size.height() && ok; top += kTile)
            for (int left = 0; left < size.width() && ok; left += kTile) {
                std::vector<uchar> tile =
                    storedInk(ink, layout.bits, left, top, size.width(), std::min(kTile, size.height() - top), kTile);
                // TIFFTileSize gives the bytes of a full tile for the tags set, while storedInk
                // sizes a bottom-edge tile only by its rows inside the picture, so the resize pads
                // it with zeros. At 37 x 21 and 8 bits, a tile is 16 × 16 × 4 = 1024 bytes, but
                // the bottom row of tiles has 21 − 16 = 5 rows, 320 bytes before padding.
                tile.resize(size_t(TIFFTileSize(tiff)));
                // TIFFWriteTile returns the number of bytes written or −1, so only a positive
                // result counts as success.
                ok = TIFFWriteTile(tiff, tile.data(), uint32_t(left), uint32_t(top), 0, 0) > 0;
            }
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 8);
        for (int y = 0; y < size.height() && ok; ++y) {
            std::vector<uchar> row = storedInk(ink, layout.bits, 0, y, size.width(), 1, size.width());
            // TIFFWriteScanline returns 1 on success; rows go in increasing order, which libtiff
            // needs when a strip is compressed.
            ok = TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) == 1;
        }
    }
    // The last strip or tile and the directory reach the file only when the handle is closed.
    TIFFClose(tiff);
    return ok;
}

// Four quadrants of ink (red, green, blue, none) as an LZW CMYK TIFF in strips, 8 or 16 bits.
bool writeCmykTiff(const QString& path, int bits)
{
    // The quadrant is picked by 16-pixel halves: (24, 8) gives index 0 × 2 + 1 = 1, the second ink
    // set. Coordinates must stay below 32.
    const auto quadrants = [](int x, int y) {
        const std::array<uchar, 4> inks[4] = {{0, 255, 255, 0}, {255, 0, 255, 0}, {255, 255, 0, 0}, {0, 0, 0, 0}};
        return inks[(y / 16) * 2 + x / 16];
    };
    // CmykLayout{bits} keeps strips and LZW from the defaults.
    return writeInkTiff(path, QSize(32, 32), quadrants, CmykLayout{bits});
}

// The quadrant TIFF is loaded at 8 and 16 bits, and each quadrant centre is checked against the
// colour its ink should print as. The 16-bit result must equal the 8-bit one exactly, because
// every 16-bit sample is its 8-bit value times 257.
TEST(LoadBitmapTest, CmykTiffInkOf8And16BitsPrintsItsColours)
{
    QTemporaryDir dir;
    QImage eight;
    for (const int bits : {8, 16}) {
        SCOPED_TRACE(bits);
        const QString path = dir.filePath(QString("cmyk%1.tif").arg(bits));
        ASSERT_TRUE(writeCmykTiff(path, bits));
        QImage tiff;
        ASSERT_TRUE(LoadBitmap(path, tiff));
        const QRgb expected[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
        const QPoint centres[] = {QPoint(8, 8), QPoint(24, 8), QPoint(8, 24), QPoint(24, 24)};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(printedLike(tiff.pixel(centres[i]), expected[i])) << std::hex << tiff.pixel(centres[i]);
        // Through the standard press profile red ink prints duller than a formula's pure red.
        if (!standardCmykProfile().isEmpty()) {
            EXPECT_LT(qRed(tiff.pixel(centres[0])), 250);
        }
        // The 8-bit pass runs first, so `eight` is set before the 16-bit pass compares against it.
        if (bits == 8)
            eight = tiff;
        else
            EXPECT_EQ(tiff, eight) << "16-bit ink reduces to the same 8-bit ink";
    }
}

// Tiles take the same way through the profile as strips: the same ink gives the same pixels,
// edge tiles that reach past the picture included.
TEST(LoadBitmapTest, TiledCmykTiffsShowWhatStripsShow)
{
    // Without the profile, the check below that pixels stay far from the plain formula cannot
    // hold, so the test is skipped rather than failed.
    if (standardCmykProfile().isEmpty())
        GTEST_SKIP() << "the standard CMYK profile (libgs-common) is not installed";
    QTemporaryDir dir;
    // 37 x 21 leaves partial tiles on the right (37 − 32 = 5 columns) and at the bottom (21 − 16 =
    // 5 rows).
    const QSize size(37, 21);
    // Every ink varies across the picture and black is set only on the diagonal, so a misplaced
    // tile or row changes pixels. Yellow wraps in uchar once x + y reaches 52: 56 × 5 = 280
    // becomes 24.
    const auto ink = [](int x, int y) {
        return std::array<uchar, 4>{uchar(x * 7), uchar(y * 12), uchar((x + y) * 5), uchar(x == y ? 200 : 0)};
    };
    for (const CmykLayout tiled : {CmykLayout{8, true}, CmykLayout{16, true}, CmykLayout{8, true, COMPRESSION_NONE}}) {
        SCOPED_TRACE(testing::Message() << tiled.bits << " bits, compression " << tiled.compression);
        const QString stripsPath = dir.filePath("strips.tif");
        const QString tilesPath = dir.filePath("tiles.tif");
        // The strips file shares the case's bit depth but keeps LZW. Both files are rewritten
        // under the same names on each pass.
        ASSERT_TRUE(writeInkTiff(stripsPath, size, ink, CmykLayout{tiled.bits}));
        ASSERT_TRUE(writeInkTiff(tilesPath, size, ink, tiled));
        QImage strips, tiles;
        ASSERT_TRUE(LoadBitmap(stripsPath, strips));
        ASSERT_TRUE(LoadBitmap(tilesPath, tiles));
        // QImage equality compares every pixel, so tiles and strips must convert identically, edge
        // tiles included.
        EXPECT_EQ(tiles, strips);
        // Not libtiff's formula, light = (255 - ink) x (255 - black) / 255, which press ink is far from.
        int farthest = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const std::array<uchar, 4> i = ink(x, y);
                // For example, at (10, 10) the inks are (70, 120, 100, 200), so light(0) = 185 ×
                // 55 / 255 = 39 in integer division.
                const auto light = [&](int n) { return (255 - i[size_t(n)]) * (255 - i[3]) / 255; };
                const QRgb p = tiles.pixel(x, y);
                farthest = std::max({farthest, std::abs(qRed(p) - light(0)), std::abs(qGreen(p) - light(1)),
                                     std::abs(qBlue(p) - light(2))});
            }
        // At least one channel of one pixel must be more than 40 away from the formula.
        EXPECT_GT(farthest, 40);
    }
    // A damaged tile fails with libtiff's reason and leaves the picture as it was.
    const QString damagedPath = dir.filePath("damaged.tif");
    ASSERT_TRUE(writeInkTiff(damagedPath, size, ink, CmykLayout{8, true}));
    QByteArray bytes = readFileBytes(damagedPath);
    // The 64 bytes after the 8-byte header are overwritten with 0xFF.
    bytes.replace(8, 64, QByteArray(64, '\xFF'));
    ASSERT_TRUE(writeFileBytes(damagedPath, bytes));
    // Giving `kept` a known picture beforehand lets the test see any change made by the failed
    // load.
    QImage kept = photoLike(3, 2);
    QString reason;
    EXPECT_FALSE(LoadBitmap(damagedPath, kept, &reason));
    EXPECT_EQ(kept, photoLike(3, 2));
    EXPECT_FALSE(reason.isEmpty());
}

} // namespace
