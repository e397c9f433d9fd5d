// A file that declares a picture its bytes cannot hold is refused before any raster is allocated,
// by each format's own bound; files at the very edge of that bound still open.
#include "image/io/BmpReader.h"
#include "image/io/GifReader.h"
#include "image/io/PngReader.h"
#include "image/io/TiffReader.h"
#include "image/pcx/TPCXImage.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>
#include <zlib.h>

#include <vector>

namespace {

// Far above any picture here, so only the file's own bound can refuse one.
constexpr qint64 kNoMemoryLimit = qint64(1) << 50;

using Reader = bool (*)(QIODevice&, QImage&, QString*, qint64);

bool readPcx(QIODevice& device, QImage& bitmap, QString* reason, qint64)
{
    TPCXImage pcx;
    if (!pcx.loadFromStream(device, reason))
        return false;
    bitmap = pcx.bitmap();
    return true;
}

struct Bytes {
    QByteArray data;

    Bytes& u8(int v)
    {
        data.append(char(v));
        return *this;
    }
    Bytes& u16(quint32 v) { return u8(v & 0xFF).u8(v >> 8); }
    Bytes& u32(quint32 v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& text(const char* s)
    {
        data.append(s);
        return *this;
    }
    Bytes& zeros(qsizetype n)
    {
        data.append(n, '\0');
        return *this;
    }
};

void appendPngChunk(QByteArray& png, const char* type, const QByteArray& body)
{
    uchar length[4];
    qToBigEndian<quint32>(quint32(body.size()), length);
    png.append(reinterpret_cast<const char*>(length), 4);
    const QByteArray typed = QByteArray(type) + body;
    png.append(typed);
    uchar crc[4];
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))),
                          crc);
    png.append(reinterpret_cast<const char*>(crc), 4);
}

// 67 bytes: an RGB header of 2147483647 x 1 and ten bytes of image data.
QByteArray pngOfWidth2147483647()
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    header.append("\x7f\xff\xff\xff\x00\x00\x00\x01", 8);
    header.append("\x08\x02\x00\x00\x00", 5);
    appendPngChunk(png, "IHDR", header);
    appendPngChunk(png, "IDAT", QByteArray("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10));
    appendPngChunk(png, "IEND", QByteArray());
    return png;
}

// An 8-bit BMP of width x height with a grey palette, then `pixels` as stored.
QByteArray bmp(qint32 width, qint32 height, quint32 compression, const QByteArray& pixels)
{
    const quint32 offset = 14 + 40 + 256 * 4;
    Bytes b;
    b.text("BM").u32(offset + quint32(pixels.size())).u32(0).u32(offset);
    b.u32(40).u32(quint32(width)).u32(quint32(height)).u16(1).u16(8).u32(compression).u32(quint32(pixels.size()));
    b.u32(2835).u32(2835).u32(256).u32(0);
    for (int i = 0; i < 256; ++i)
        b.u8(i).u8(i).u8(i).u8(0);
    b.data.append(pixels);
    return b.data;
}

// 5 KB of run-length data for a picture of 131168 x 4096 (2 GB as a raster).
QByteArray rleBmpOf131168By4096()
{
    Bytes runs;
    for (int i = 0; i < 2559; ++i)
        runs.u8(0).u8(0);
    runs.u8(0).u8(1);
    return bmp(131168, 4096, 1, runs.data);
}

// Every row a bare end-of-line mark and the last the end-of-bitmap mark: the fewest bytes a
// run-length picture of that many rows can take, and all of it colour 0.
QByteArray rleBmpOfMarksOnly(int width, int height)
{
    Bytes runs;
    for (int i = 0; i + 1 < height; ++i)
        runs.u8(0).u8(0);
    runs.u8(0).u8(1);
    return bmp(width, height, 1, runs.data);
}

// A 65535 x 65535 frame with a few bytes of LZW data.
QByteArray gifOf65535Square()
{
    Bytes b;
    b.text("GIF89a").u16(65535).u16(65535).u8(0x80).u8(0).u8(0).zeros(6);
    b.u8(0x2C).u16(0).u16(0).u16(65535).u16(65535).u8(0);
    b.u8(2).u8(4).u8(0x84).u8(0x8F).u8(0xA9).u8(0xCB).u8(0).u8(0x3B);
    return b.data;
}

// A TIFF of one strip holding `data`, grey of `bits` bits.
QByteArray stripTiff(quint32 width, quint32 height, int bits, int compression, const QByteArray& data)
{
    Bytes b;
    b.text("II").u16(42).u32(quint32(8 + data.size()));
    b.data.append(data);
    const struct {
        quint16 tag, type;
        quint32 value;
    } entries[] = {
        {TIFFTAG_IMAGEWIDTH, TIFF_LONG, width},
        {TIFFTAG_IMAGELENGTH, TIFF_LONG, height},
        {TIFFTAG_BITSPERSAMPLE, TIFF_SHORT, quint32(bits)},
        {TIFFTAG_COMPRESSION, TIFF_SHORT, quint32(compression)},
        {TIFFTAG_PHOTOMETRIC, TIFF_SHORT, PHOTOMETRIC_MINISBLACK},
        {TIFFTAG_STRIPOFFSETS, TIFF_LONG, 8},
        {TIFFTAG_SAMPLESPERPIXEL, TIFF_SHORT, 1},
        {TIFFTAG_ROWSPERSTRIP, TIFF_LONG, height},
        {TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG, quint32(data.size())},
    };
    b.u16(std::size(entries));
    for (const auto& e : entries)
        b.u16(e.tag).u16(e.type).u32(1).u32(e.value);
    b.u32(0);
    return b.data;
}

// A PCX of three planes of 8 bits holding `data` after its header.
QByteArray pcx(int width, int height, const QByteArray& data)
{
    Bytes b;
    b.u8(10).u8(5).u8(1).u8(8).u16(0).u16(0).u16(quint32(width - 1)).u16(quint32(height - 1)).u16(72).u16(72);
    b.zeros(48).u8(0).u8(3).u16(quint32(width)).u16(1).zeros(58);
    b.data.append(data);
    return b.data;
}

// Zeros encoded at their longest runs: a count byte of 63 and the byte, then the rest.
QByteArray pcxZeroLines(int lineBytes, int lines)
{
    Bytes line;
    for (int left = lineBytes; left > 0; left -= 63)
        line.u8(0xC0 | std::min(left, 63)).u8(0);
    return line.data.repeated(lines);
}

struct Refusal {
    const char* name;
    Reader read;
    QByteArray file;
    const char* reason;
};

// The BMP reader as the table holds readers: without the resolution it can hand back.
bool readBmpPicture(QIODevice& device, QImage& picture, QString* reason, qint64 maxRasterBytes)
{
    return readBmp(device, picture, reason, maxRasterBytes);
}

TEST(ReaderBoundsTest, FilesThatCannotHoldTheirPictureAreRefusedBeforeAllocating)
{
    const Refusal cases[] = {
        {"PNG 2147483647 x 1 in 67 bytes", readPng, pngOfWidth2147483647(), "PNG file is truncated"},
        {"RLE8 BMP 131168 x 4096 in 5 KB", readBmpPicture, rleBmpOf131168By4096(), "BMP file is truncated"},
        {"RLE8 BMP one mark short", readBmpPicture, rleBmpOfMarksOnly(100, 100).chopped(2), "BMP file is truncated"},
        {"BMP 30000 x 30000 without pixels", readBmpPicture, bmp(30000, 30000, 0, QByteArray(100, 'x')),
         "BMP file is truncated"},
        {"GIF 65535 x 65535 in 40 bytes", readGif, gifOf65535Square(), "GIF image data end before the last pixel"},
        {"TIFF uncompressed", readTiff, stripTiff(30000, 30000, 8, COMPRESSION_NONE, QByteArray(5000, 'x')),
         "TIFF file is truncated"},
        {"TIFF PackBits", readTiff, stripTiff(30000, 30000, 8, COMPRESSION_PACKBITS, QByteArray(5000, 'x')),
         "TIFF file is truncated"},
        {"TIFF LZW", readTiff, stripTiff(30000, 30000, 8, COMPRESSION_LZW, QByteArray(5000, 'x')),
         "TIFF file is truncated"},
        {"TIFF Deflate", readTiff, stripTiff(30000, 30000, 8, COMPRESSION_ADOBE_DEFLATE, QByteArray(5000, 'x')),
         "TIFF file is truncated"},
        {"TIFF fax, a bit a row", readTiff, stripTiff(8, 1000000, 1, COMPRESSION_CCITTFAX4, QByteArray(5000, 'x')),
         "TIFF file is truncated"},
        {"PCX 4095 x 65536 in 1 KB", readPcx, pcx(4095, 65536, QByteArray(1000, 'x')),
         "PCX data are too short for the picture"},
        {"PCX one byte short of its longest runs", readPcx, pcx(4095, 10, pcxZeroLines(4095, 30)).chopped(1),
         "PCX data are too short for the picture"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.file;
        QBuffer device(&bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        QImage image;
        QString reason;
        EXPECT_FALSE(c.read(device, image, &reason, kNoMemoryLimit));
        EXPECT_EQ(reason.toStdString(), c.reason);
        EXPECT_TRUE(image.isNull());
    }
}

QByteArray pngOfZeros(int width, int height)
{
    QByteArray file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &file,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<QByteArray*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), qsizetype(length));
        },
        nullptr);
    png_set_compression_level(png, 9);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(width), 0);
    for (int y = 0; y < height; ++y)
        png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

struct Opening {
    const char* name;
    Reader read;
    QByteArray file;
    QSize size;
};

TEST(ReaderBoundsTest, FilesAtTheLimitOfTheirCompressionOpen)
{
    const Opening cases[] = {
        // zlib at its best, about 1030 : 1, against the bound of 1032 : 1.
        {"PNG of zeros", readPng, pngOfZeros(3000, 3000), QSize(3000, 3000)},
        {"RLE8 BMP of marks only", readBmpPicture, rleBmpOfMarksOnly(5000, 300), QSize(5000, 300)},
        {"PCX of longest runs", readPcx, pcx(4095, 10, pcxZeroLines(4095, 30)), QSize(4095, 10)},
    };
    for (const Opening& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.file;
        QBuffer device(&bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        QImage image;
        QString reason;
        ASSERT_TRUE(c.read(device, image, &reason, kNoMemoryLimit)) << reason.toStdString();
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(image.pixel(c.size.width() - 1, c.size.height() - 1), qRgb(0, 0, 0));
    }
}

} // namespace
