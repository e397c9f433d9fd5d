// Rows our readers convert with their own loops and colour tables instead of the libraries'
// transforms: the colours must be exactly those the libraries would give.
#include "image/io/OverWhite.h"
#include "image/source/PictureSource.h"

#include <QFile>
#include <QTemporaryDir>

#include <png.h>
#include <tiffio.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Writes PNG and TIFF files directly with libpng and libtiff, choosing every stored byte, then
// loads them through LoadBitmap. Each pixel is checked against a value worked out in the test:
// scaled grey levels, rgbOverWhite for alpha, and the colour-map entries. PngPicture describes a
// PNG by its header fields and a callback that yields each packed row; writePng opens the file and
// hands it to writeRows, which makes the libpng calls. TiffPicture gives a photometric type and an
// optional colour map, and writeTiff always writes a 256 x 2 picture whose rows both hold the
// bytes 0 to 255.
struct PngPicture {
    int width;
    int height;
    int bitDepth;
    int colorType;
    // Packed row bytes as the file stores them.
    std::function<std::vector<png_byte>(int y)> row;
};

bool writeRows(png_structp png, png_infop info, const PngPicture& picture)
{
    // libpng jumps back here on an error, making this call return false; writePng then still
    // destroys the structs and closes the file.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), picture.bitDepth,
                 picture.colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        std::vector<png_byte> bytes = picture.row(y);
        png_write_row(png, bytes.data());
    }
    png_write_end(png, info);
    return true;
}

bool writePng(const QString& path, const PngPicture& picture)
{
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    const bool ok = writeRows(png, info, picture);
    png_destroy_write_struct(&png, &info);
    // Fails if closing fails as well as if writing failed, and fclose runs either way.
    return std::fclose(out) == 0 && ok;
}

// One row of every level of a grey of `bits` bits, packed from the high bit down.
PngPicture everyGreyLevel(int bits)
{
    const int levels = 1 << bits;
    return {levels, 1, bits, PNG_COLOR_TYPE_GRAY, [bits, levels](int) {
                // Enough bytes for levels * bits bits, rounded up: for 2 bits, (4 * 2 + 7) / 8 = 1
                // byte.
                std::vector<png_byte> bytes(size_t((levels * bits + 7) / 8));
                for (int v = 0; v < levels; ++v)
                    bytes[size_t(v * bits / 8)] |= png_byte(v << (8 - bits - v * bits % 8));
                return bytes;
            }};
}

TEST(ByteTableRowsTest, GreyPngOfEveryDepthScalesLikeLibpng)
{
    QTemporaryDir dir;
    for (int bits : {1, 2, 4, 8}) {
        SCOPED_TRACE(bits);
        const QString path = dir.filePath(QStringLiteral("grey.png"));
        ASSERT_TRUE(writePng(path, everyGreyLevel(bits)));
        QImage loaded;
        ASSERT_TRUE(LoadBitmap(path, loaded));
        const int top = (1 << bits) - 1;
        for (int v = 0; v <= top; ++v) {
            // 255 is a multiple of each top (1, 3, 15, 255), so the expected levels are exact: for
            // 4 bits, v = 1 gives 17.
            const int grey = v * 255 / top;
            EXPECT_EQ(loaded.pixel(v, 0), qRgb(grey, grey, grey)) << v;
        }
    }
}

TEST(ByteTableRowsTest, RgbaPngOfEveryAlphaIsCompositedOverWhiteExactly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alpha.png"));
    const PngPicture picture{256, 4, 8, PNG_COLOR_TYPE_RGB_ALPHA, [](int y) {
                                 std::vector<png_byte> bytes(256 * 4);
                                 for (int a = 0; a < 256; ++a) {
                                     // Red steps through 0, 85, 170 and 255 with the row, green
                                     // falls and blue rises with the column, and alpha is the
                                     // column, so every alpha meets four reds.
                                     bytes[size_t(4 * a)] = png_byte(y * 85);
                                     bytes[size_t(4 * a + 1)] = png_byte(255 - a);
                                     // png_byte keeps only the low eight bits of a * 7, which the
                                     // expectation matches with % 256.
                                     bytes[size_t(4 * a + 2)] = png_byte(a * 7);
                                     bytes[size_t(4 * a + 3)] = png_byte(a);
                                 }
                                 return bytes;
                             }};
    ASSERT_TRUE(writePng(path, picture));
    QImage loaded;
    ASSERT_TRUE(LoadBitmap(path, loaded));
    for (int y = 0; y < 4; ++y) {
        // ASSERT stops at the first wrong pixel, and the streamed a names its column.
        for (int a = 0; a < 256; ++a)
            ASSERT_EQ(loaded.pixel(a, y), rgbOverWhite(uint(y * 85), uint(255 - a), uint(a * 7 % 256), uint(a))) << a;
    }
}

struct TiffPicture {
    uint16_t photometric;
    // When empty, writeTiff writes no colour map.
    std::vector<uint16_t> colourMap;
};

bool writeTiff(const QString& path, const TiffPicture& picture)
{
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 256);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, picture.photometric);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // One row per strip, with LZW compression.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    if (!picture.colourMap.empty()) {
        std::vector<uint16_t> map = picture.colourMap;
        // The same table goes to red, green and blue, so every palette entry is a grey.
        TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data(), map.data());
    }
    std::vector<uchar> row(256);
    bool ok = true;
    for (int i = 0; i < 256; ++i)
        row[size_t(i)] = uchar(i);
    // Both rows get the bytes 0 to 255, and writing stops at the first failing scanline.
    for (uint32_t y = 0; y < 2 && ok; ++y)
        ok = TIFFWriteScanline(tiff, row.data(), y, 0) == 1;
    TIFFClose(tiff);
    return ok;
}

std::vector<uint16_t> colourMap(uint16_t scale)
{
    std::vector<uint16_t> map(256);
    for (int i = 0; i < 256; ++i)
        map[size_t(i)] = uint16_t((255 - i) * scale);
    return map;
}

TEST(ByteTableRowsTest, EightBitTiffPaletteAndGreyGiveLibtiffsColours)
{
    struct Case {
        const char* name;
        TiffPicture picture;
        std::function<int(int)> expected;
    };
    const std::vector<Case> cases = {
        {"16-bit colour map: high bytes", {PHOTOMETRIC_PALETTE, colourMap(257)}, [](int i) { return 255 - i; }},
        {"colour map within 8 bits: taken as 8-bit",
         {PHOTOMETRIC_PALETTE, colourMap(1)},
         [](int i) { return 255 - i; }},
        {"black is zero", {PHOTOMETRIC_MINISBLACK, {}}, [](int i) { return i; }},
        {"white is zero", {PHOTOMETRIC_MINISWHITE, {}}, [](int i) { return 255 - i; }},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("bytes.tif"));
        ASSERT_TRUE(writeTiff(path, c.picture));
        QImage loaded;
        ASSERT_TRUE(LoadBitmap(path, loaded));
        ASSERT_EQ(loaded.size(), QSize(256, 2));
        for (int i = 0; i < 256; ++i) {
            const int v = c.expected(i);
            // Only the second row is checked; its 256 columns meet every stored byte value once,
            // so each value the reader can map is tested.
            ASSERT_EQ(loaded.pixel(i, 1), qRgb(v, v, v)) << i;
        }
    }
}

} // namespace
