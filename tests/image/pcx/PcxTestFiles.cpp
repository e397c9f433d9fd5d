/*
 * Builds PCX input byte by byte and checks pictures, apart from the codec under test. Tests join a
 * 128-byte header from pcxHeader, their own data bytes and, for paletted files, a 769-byte record
 * from paletteRecord. photoLike gives the writer a fixed picture. samePixels and encodeByTheRule
 * give what the results must equal.
 */
#include "PcxTestFiles.h"

#include <QtEndian>

namespace {
void putWord(QByteArray& bytes, int offset, int value)
{
    // Only the low 16 bits are stored, little-endian, so a negative or oversized value wraps
    // instead of failing.
    qToLittleEndian<quint16>(quint16(value), bytes.data() + offset);
}
} // namespace

QByteArray pcxHeader(const PcxHeaderSpec& request)
{
    QByteArray header(128, '\0');
    header[0] = char(request.id);
    header[1] = char(request.version);
    header[2] = 1;
    header[3] = char(request.bitsPerPixel);
    putWord(header, 4, request.xMin);
    putWord(header, 6, request.yMin);
    // The header holds the last column and row, not the size. For example, xMin 10 with width -3
    // stores 6, which is below xMin; that is how tests build a negative width.
    putWord(header, 8, request.xMin + request.width - 1);
    putWord(header, 10, request.yMin + request.height - 1);
    header[65] = char(request.planes);
    // One bit in one plane packs eight pixels per byte, so width 13 needs (13 + 7) / 8 = 2 bytes.
    // Every other split gets one byte per pixel per plane.
    const int needed = request.bitsPerPixel * request.planes == 1 ? (request.width + 7) / 8 : request.width;
    putWord(header, 66, request.bytesPerLine < 0 ? needed : request.bytesPerLine);
    putWord(header, 68, 1);
    return header;
}

QByteArray paletteRecord(const QList<QRgb>& colors, int signature)
{
    // The record is the signature byte, then 256 RGB triples; entries past the given colours stay
    // zero.
    QByteArray record(769, '\0');
    record[0] = char(signature);
    for (int i = 0; i < colors.size(); ++i) {
        record[1 + 3 * i] = char(qRed(colors[i]));
        record[2 + 3 * i] = char(qGreen(colors[i]));
        record[3 + 3 * i] = char(qBlue(colors[i]));
    }
    return record;
}

QImage photoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The seed is fixed, so the same size always gives the same picture.
    quint32 noise = 12345;
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            // The top four bits minus 8 give a grain from -8 to 7. The mask then wraps it, so at x
            // 0 a grain of -8 makes red 248. max(1, …) keeps a width or height of 1 from dividing
            // by zero.
            const int grain = int(noise >> 28) - 8;
            const int r = (x * 255 / std::max(1, width - 1) + grain) & 0xFF;
            const int g = (y * 255 / std::max(1, height - 1) + grain) & 0xFF;
            // Flat bands of sky give long runs, some of them of bytes at or above 0xC0.
            const int b = (x / 97) % 2 == 0 ? 0xC0 + (y / 50) % 64 : (x + y + grain) & 0xFF;
            row[x] = qRgb(r, g, b);
        }
    }
    return image;
}

::testing::AssertionResult samePixels(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height() << ", expected "
                                             << expected.width() << "x" << expected.height();
    // Both sides become RGB32, so pictures of different formats compare by colour alone.
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != e.pixel(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                     << a.pixel(x, y) << ", expected " << e.pixel(x, y);
    return ::testing::AssertionSuccess();
}

Bytes encodeByTheRule(const Bytes& line)
{
    Bytes out;
    for (size_t i = 0; i < line.size();) {
        size_t run = 1;
        // A run stops at 63 because 0xC0 + 63 is the largest count one byte can hold. For example,
        // {5, 5, 5, 0xC8} becomes C3 05 C1 C8, and an empty line gives nothing.
        while (i + run < line.size() && run < 63 && line[i + run] == line[i])
            ++run;
        // A lone byte at 0xC0 or above gets a count of one, so it cannot be read as a count byte.
        if (run > 1 || line[i] >= 0xC0)
            out.push_back(uchar(0xC0 + run));
        out.push_back(line[i]);
        i += run;
    }
    return out;
}
