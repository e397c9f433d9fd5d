// Files as other writers make them, built here: uncompressed TIFF tiles whose last ones are
// partial, and a GIF whose code table fills to 4096 codes and goes on without a clear code.
#include "ImageIoTestSupport.h"

#include "image/io/GifReader.h"
#include "image/io/TiffReader.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <map>
#include <random>
#include <vector>

namespace {

struct TileKind {
    const char* name;
    int samples;
    int photometric;
    int planar;
};

// The stored samples of pixel (x, y) of the source, by kind: RGB, or the red channel as grey or
// as palette index (the palette maps i to grey i).
uchar sampleAt(const QImage& source, const TileKind& kind, int x, int y, int sample)
{
    const QRgb p = source.pixel(x, y);
    if (kind.samples == 1)
        return uchar(qRed(p));
    return uchar(sample == 0 ? qRed(p) : sample == 1 ? qGreen(p) : qBlue(p));
}

bool writeTiledTiff(const QString& path, const QImage& source, const TileKind& kind)
{
    constexpr int tile = 16;
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, source.width());
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, source.height());
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, kind.samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, kind.photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, kind.planar);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, tile);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, tile);
    std::vector<uint16_t> ramp(256);
    for (int i = 0; i < 256; ++i)
        ramp[size_t(i)] = uint16_t(i * 257);
    if (kind.photometric == PHOTOMETRIC_PALETTE)
        TIFFSetField(tiff, TIFFTAG_COLORMAP, ramp.data(), ramp.data(), ramp.data());
    const bool separate = kind.planar == PLANARCONFIG_SEPARATE;
    const int planes = separate ? kind.samples : 1;
    const int perPixel = separate ? 1 : kind.samples;
    std::vector<uchar> buffer(size_t(tile * tile * perPixel));
    bool written = true;
    for (int plane = 0; plane < planes; ++plane) {
        for (int ty = 0; ty < source.height(); ty += tile) {
            for (int tx = 0; tx < source.width(); tx += tile) {
                std::fill(buffer.begin(), buffer.end(), 0);
                for (int y = ty; y < std::min(ty + tile, source.height()); ++y) {
                    for (int x = tx; x < std::min(tx + tile, source.width()); ++x) {
                        for (int s = 0; s < perPixel; ++s)
                            buffer[size_t(((y - ty) * tile + x - tx) * perPixel + s)] =
                                sampleAt(source, kind, x, y, separate ? plane : s);
                    }
                }
                written =
                    written && TIFFWriteTile(tiff, buffer.data(), uint32_t(tx), uint32_t(ty), 0, uint16_t(plane)) > 0;
            }
        }
    }
    TIFFClose(tiff);
    return written;
}

QImage expectedTiffPixels(const QImage& source, const TileKind& kind)
{
    QImage expected(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const int r = sampleAt(source, kind, x, y, 0);
            expected.setPixel(x, y, kind.samples == 1 ? qRgb(r, r, r) : source.pixel(x, y));
        }
    }
    return expected;
}

TEST(OtherWritersTest, UncompressedTilesWithPartialEdgesHaveTheirPixels)
{
    const TileKind kinds[] = {
        {"RGB", 3, PHOTOMETRIC_RGB, PLANARCONFIG_CONTIG},
        {"RGB in planes", 3, PHOTOMETRIC_RGB, PLANARCONFIG_SEPARATE},
        {"grey", 1, PHOTOMETRIC_MINISBLACK, PLANARCONFIG_CONTIG},
        {"palette", 1, PHOTOMETRIC_PALETTE, PLANARCONFIG_CONTIG},
    };
    QTemporaryDir dir;
    // 37 x 23 in 16 x 16 tiles: the right column and the bottom row of tiles are partial.
    const QImage source = noise(37, 23);
    for (const TileKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const QString path = dir.filePath(QStringLiteral("tiled.tif"));
        ASSERT_TRUE(writeTiledTiff(path, source, kind));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QImage loaded;
        QString reason;
        ASSERT_TRUE(readTiff(file, loaded, &reason, qint64(1) << 30)) << reason.toStdString();
        EXPECT_EQ(loaded, expectedTiffPixels(source, kind));
    }
}

// LSB-first codes packed into bytes, as GIF stores them.
class CodeWriter {
public:
    void put(int code, int width)
    {
        m_bits |= quint32(code) << m_count;
        m_count += width;
        for (; m_count >= 8; m_count -= 8, m_bits >>= 8)
            m_bytes.append(char(m_bits & 0xFF));
    }
    QByteArray finish()
    {
        if (m_count > 0)
            m_bytes.append(char(m_bits & 0xFF));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_bits = 0;
    int m_count = 0;
};

// GIF's LZW that keeps a full table of 4096 codes and goes on using its codes: the clear code
// is deferred until `fullCodesBeforeClear` codes have been sent with the table full, then the
// table starts afresh; for ever when it is negative.
QByteArray lzwDeferringClear(const std::vector<uchar>& indices, int minimumCodeSize, int fullCodesBeforeClear = -1)
{
    const int clear = 1 << minimumCodeSize;
    int next = clear + 2;
    int width = minimumCodeSize + 1;
    int fullCodes = 0;
    std::map<std::pair<int, int>, int> table;
    CodeWriter out;
    // The width grows after a code once the next free code no longer fits it.
    const auto putCode = [&](int code) {
        out.put(code, width);
        if (next >= (1 << width) && width < 12)
            ++width;
    };
    const auto startAfresh = [&] {
        putCode(clear);
        table.clear();
        next = clear + 2;
        width = minimumCodeSize + 1;
        fullCodes = 0;
    };
    putCode(clear);
    int prefix = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const auto found = table.find({prefix, indices[i]});
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        putCode(prefix);
        if (next < 4096)
            table[{prefix, indices[i]}] = next++;
        else if (++fullCodes == fullCodesBeforeClear)
            startAfresh();
        prefix = indices[i];
    }
    putCode(prefix);
    putCode(clear + 1);
    return out.finish();
}

QByteArray gifOf(int width, int height, const std::vector<QRgb>& palette, int bits, const QByteArray& lzw)
{
    QByteArray gif("GIF89a");
    const auto u16 = [&gif](int v) { gif.append(char(v & 0xFF)).append(char(v >> 8)); };
    u16(width);
    u16(height);
    gif.append(char(0x80 | (bits - 1))).append('\0').append('\0');
    for (QRgb c : palette)
        gif.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    gif.append(',');
    u16(0);
    u16(0);
    u16(width);
    u16(height);
    gif.append('\0').append(char(bits));
    for (qsizetype at = 0; at < lzw.size(); at += 255) {
        const QByteArray block = lzw.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append('\0').append(';');
    return gif;
}

TEST(OtherWritersTest, GifWhoseCodeTableFillsBeforeAClearCodeHasItsPixels)
{
    constexpr int bits = 4;
    constexpr int width = 200, height = 100;
    std::vector<QRgb> palette;
    for (int i = 0; i < (1 << bits); ++i)
        palette.push_back(qRgb(i * 16, 255 - i * 16, (i * 97) & 0xFF));
    // Random indices give short strings: some 8000 codes, half of them after the table is full.
    std::mt19937 random(7);
    std::vector<uchar> indices(size_t(width * height));
    for (uchar& index : indices)
        index = uchar(random() % (1 << bits));
    QImage expected(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            expected.setPixel(x, y, palette[indices[size_t(y * width + x)]]);
    }
    const struct {
        const char* what;
        int fullCodesBeforeClear;
    } cases[] = {{"no clear code after the table fills", -1},
                 {"a clear code right after the table fills", 1},
                 {"a clear code 1000 codes after the table fills", 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray file = gifOf(width, height, palette, bits, lzwDeferringClear(indices, bits, c.fullCodesBeforeClear));
        QBuffer device(&file);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        QImage loaded;
        QString reason;
        ASSERT_TRUE(readGif(device, loaded, &reason, qint64(1) << 30)) << reason.toStdString();
        EXPECT_EQ(loaded, expected);
    }
}

} // namespace
