/*
 * Checks that a BMP file really contains the pixel bytes its header announces, then hands it to
 * the Qt-based decoder. The header fields are parsed here only for that size check; decoding
 * itself goes through readWithQt on an in-memory buffer.
 */
#include "image/io/BmpReader.h"

#include "image/io/ImageLimits.h"
#include "image/io/QtImageReader.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <cstdlib>

namespace {

constexpr qsizetype kFileHeaderSize = 14;
constexpr quint32 kCoreHeaderSize = 12;
constexpr quint32 kInfoHeaderSize = 40;
enum Compression : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };

template <typename T>
T readAt(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

struct BmpLayout {
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitCount = 0;
    quint32 compression = Rgb;
    qint64 imageSize = 0;
};

bool parseLayout(const QByteArray& bytes, BmpLayout& layout)
{
    if (bytes.size() < kFileHeaderSize + qsizetype(kCoreHeaderSize) || !bytes.startsWith("BM"))
        return false;
    // The 12-byte core header stores 16-bit sizes at other offsets than the info header of 40
    // bytes or more, so its length picks the layout; any other length below 40 is refused.
    const quint32 headerSize = readAt<quint32>(bytes, kFileHeaderSize);
    if (headerSize == kCoreHeaderSize) {
        layout.width = readAt<quint16>(bytes, 18);
        layout.height = readAt<quint16>(bytes, 20);
        layout.bitCount = readAt<quint16>(bytes, 24);
        return true;
    }
    if (headerSize < kInfoHeaderSize || bytes.size() < kFileHeaderSize + qsizetype(kInfoHeaderSize))
        return false;
    layout.width = readAt<qint32>(bytes, 18);
    // A negative height marks a top-down bitmap, so only its magnitude counts for the size.
    layout.height = std::abs(qint64(readAt<qint32>(bytes, 22)));
    layout.bitCount = readAt<quint16>(bytes, 28);
    layout.compression = readAt<quint32>(bytes, 30);
    layout.imageSize = readAt<quint32>(bytes, 34);
    return true;
}

// The pixel data the header announces must be in the file.
bool holdsItsPixels(const QByteArray& bytes)
{
    BmpLayout layout;
    if (!parseLayout(bytes, layout) || !fitsImageAllocationLimit(layout.width, layout.height))
        return false;
    const qint64 pixelOffset = readAt<quint32>(bytes, 10);
    qint64 pixelBytes = layout.imageSize;
    // Uncompressed rows are padded to four bytes: 3 pixels at 24 bits give (72 + 31) / 32 × 4 = 12
    // bytes per row. Run-length data has no fixed size, so the header's own image size is used.
    if (layout.compression == Rgb || layout.compression == BitFields || layout.compression == AlphaBitFields)
        pixelBytes = (layout.width * layout.bitCount + 31) / 32 * 4 * layout.height;
    return pixelOffset + pixelBytes <= bytes.size();
}

} // namespace

bool readBmpFile(const QString& file, QImage& bitmap)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) && readBmpData(in.readAll(), bitmap);
}

bool readBmpData(QByteArray bytes, QImage& bitmap)
{
    if (!holdsItsPixels(bytes))
        return false;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::ReadOnly) && readWithQt(buffer, "bmp", bitmap);
}
