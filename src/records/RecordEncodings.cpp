/*
 * Encodes and decodes the record file's compound values. Strings are an int32 count of
 * little-endian UTF-16 units, pictures an int64 length followed by a 24-bit BMP, fonts their
 * colour, size, charset, style and name, and string lists a count followed by the strings. String
 * and list reads check counts against the bytes left before allocating. Writes stop at the first
 * failed write and report false. Pictures go out block by block of rows, so no encoded copy of the
 * whole image is ever held.
 */
#include "records/RecordEncodings.h"

#include "image/io/BmpReader.h"
#include "image/io/ImageLimits.h"
#include "image/io/RowPixels.h"
#include "records/RecordReader.h"
#include "records/RecordWriter.h"
#include "shapes/ShapeBitmap.h"
#include "shapes/ShapeFont.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 kCodeUnitSize = 2;
// A string is at least its int32 length.
constexpr qint64 kMinimalStringSize = 4;

// Together the two headers give the 54-byte offset where the pixels start.
constexpr qint64 kBmpFileHeaderSize = 14;
constexpr qint64 kBmpInfoHeaderSize = 40;
// Qt's BMP writer stores 72 dpi when a picture names no resolution.
constexpr int kDefaultDotsPerMeter = 2834;
// A picture's rows are written in blocks of about this many bytes.
constexpr qint64 kBlockBytes = 1 << 18;

// Writes the BMP headers. First come the "BM" signature, the total size, a reserved zero and the
// pixel offset. The info header follows with the width, a positive height for bottom-up rows, one
// plane and 24 bits packed into one uint32, no compression, the pixel size, the resolution and two
// zero palette counts. Example: a 3x2 picture has 12-byte rows, so pixelBytes is 24 and the size
// field is 78.
bool writeBmpHeaders(RecordWriter& QFileStream, const QImage& image, qint64 rowBytes)
{
    const qint64 pixelBytes = rowBytes * image.height();
    const auto dots = [](int value) { return value != 0 ? value : kDefaultDotsPerMeter; };
    return QFileStream.writeUInt8('B') && QFileStream.writeUInt8('M')
        && QFileStream.writeUInt32(quint32(kBmpFileHeaderSize + kBmpInfoHeaderSize + pixelBytes))
        && QFileStream.writeUInt32(0) && QFileStream.writeUInt32(quint32(kBmpFileHeaderSize + kBmpInfoHeaderSize))
        && QFileStream.writeUInt32(quint32(kBmpInfoHeaderSize)) && QFileStream.writeInt32(image.width())
        && QFileStream.writeInt32(image.height()) && QFileStream.writeUInt32(1 | (24u << 16))
        && QFileStream.writeUInt32(0) && QFileStream.writeUInt32(quint32(pixelBytes))
        && QFileStream.writeInt32(dots(image.dotsPerMeterX())) && QFileStream.writeInt32(dots(image.dotsPerMeterY()))
        && QFileStream.writeUInt32(0) && QFileStream.writeUInt32(0);
}

// A 24-bit bottom-up BMP, byte for byte what Qt's BMP writer makes of the picture, written row
// by row: no encoded copy of the whole picture is ever held.
bool writeBmp(RecordWriter& QFileStream, const QImage& picture)
{
    // Other formats reach 24 bits as Qt's writer takes them: through RGB888, alpha dropped.
    const QImage image = picture.format() == QImage::Format_RGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB888).convertToFormat(QImage::Format_RGB32);
    // Each row is padded to a multiple of four bytes. A width of 5 gives (120 + 31) / 32 * 4 = 16
    // bytes: 15 bytes of pixels and one zero.
    const qint64 rowBytes = (qint64(image.width()) * 24 + 31) / 32 * 4;
    // The int64 in front equals the BMP's own size field, and ReadQBitmap hands exactly that many
    // bytes to the decoder.
    if (!QFileStream.writeInt64(kBmpFileHeaderSize + kBmpInfoHeaderSize + rowBytes * image.height())
        || !writeBmpHeaders(QFileStream, image, rowBytes))
        return false;
    // Rows go out in blocks of about kBlockBytes, converted while the block is still in the
    // cache; the padding bytes stay zero.
    const int width = image.width();
    // At least one row goes into each block, even when a row exceeds the block size. With 16-byte
    // rows a block holds 262144 / 16 = 16384 rows.
    const qint64 rowsPerBlock = std::max<qint64>(1, kBlockBytes / rowBytes);
    // The block is allocated zeroed once and reused for every block.
    QByteArray block(rowsPerBlock * rowBytes, '\0');
    // Rows go from the bottom up, as a positive BMP height requires. The inner loop decrements y,
    // so the outer loop has no step of its own.
    for (int y = image.height() - 1; y >= 0;) {
        // The last block may be shorter. With 16384 rows per block and 20000 rows, the second
        // block takes the remaining 3616.
        const qint64 rows = std::min<qint64>(rowsPerBlock, y + 1);
        for (qint64 i = 0; i < rows; ++i, --y) {
            const QRgb* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            unpackBgr(pixels, reinterpret_cast<uchar*>(block.data() + i * rowBytes), width);
        }
        // Only the filled rows are written, through a view of the block that is not copied.
        if (!QFileStream.writeBytes(QByteArray::fromRawData(block.constData(), rows * rowBytes)))
            return false;
    }
    return true;
}

} // namespace

bool ReadQString(RecordReader& QFileStream, QString& Text)
{
    qint32 length = 0;
    if (!QFileStream.readInt32(length))
        return false;
    // A length of zero or below reads as an empty string and consumes only the four length bytes.
    if (length <= 0) {
        Text.clear();
        return true;
    }
    QByteArray units;
    // canHold checks length * 2 against the bytes left before anything is allocated, so a huge
    // length from a damaged file fails instead of allocating.
    if (!QFileStream.canHold(length, kCodeUnitSize) || !QFileStream.readBytes(length * kCodeUnitSize, units))
        return false;
    QString result(length, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    for (qint32 i = 0; i < length; ++i)
        out[i] = qFromLittleEndian<char16_t>(units.constData() + i * kCodeUnitSize);
    Text = result;
    return true;
}

bool WriteQString(RecordWriter& QFileStream, const QString& Text)
{
    // Refused when the byte count would not fit in the int32-sized range, that is, above max / 2
    // units.
    if (Text.size() > std::numeric_limits<qint32>::max() / kCodeUnitSize)
        return false;
    QByteArray units(Text.size() * kCodeUnitSize, Qt::Uninitialized);
    for (qsizetype i = 0; i < Text.size(); ++i)
        qToLittleEndian<char16_t>(Text[i].unicode(), units.data() + i * kCodeUnitSize);
    // An empty string writes only its zero count.
    return QFileStream.writeInt32(qint32(Text.size())) && (Text.isEmpty() || QFileStream.writeBytes(units));
}

bool ReadQBitmap(RecordReader& QFileStream, QImage& Bitmap)
{
    qint64 size = 0;
    if (!QFileStream.readInt64(size))
        return false;
    // A size of zero or below means no picture: Bitmap is left as it was and the read succeeds.
    if (size <= 0)
        return true;
    // The decoder gets the next size bytes, with the image allocation limit passed to it.
    return QFileStream.readThrough(
        size, [&Bitmap](QIODevice& bmp) { return readBmp(bmp, Bitmap, nullptr, imageAllocationLimit()); });
}

bool WriteQBitmap(RecordWriter& QFileStream, const QImage& Bitmap)
{
    // A null picture is stored as a zero length, which ReadQBitmap reads back as no picture.
    if (Bitmap.isNull())
        return QFileStream.writeInt64(0);
    return writeBmp(QFileStream, Bitmap);
}

bool ReadQBitmap(RecordReader& QFileStream, ShapeBitmap& Bitmap)
{
    QImage image;
    if (!ReadQBitmap(QFileStream, image))
        return false;
    // A missing picture leaves the shape's bitmap as it was instead of clearing it.
    if (!image.isNull())
        Bitmap.setImage(image);
    return true;
}

bool WriteQBitmap(RecordWriter& QFileStream, const ShapeBitmap& Bitmap)
{
    return WriteQBitmap(QFileStream, Bitmap.image());
}

bool ReadQFont(RecordReader& QFileStream, ShapeFont& Font)
{
    qint32 size = 0;
    QString name;
    if (!QFileStream.readUInt32(Font.Color) || !QFileStream.readInt32(size))
        return false;
    Font.SetSize(size);
    if (!QFileStream.readUInt8(Font.Charset) || !QFileStream.readUInt8(Font.Style) || !ReadQString(QFileStream, name))
        return false;
    // An empty name keeps the font's current name.
    if (!name.isEmpty())
        Font.Name = name;
    return true;
}

bool WriteQFont(RecordWriter& QFileStream, const ShapeFont& Font)
{
    // The field order matches ReadQFont: colour, size, charset, style, then name.
    return QFileStream.writeUInt32(Font.Color) && QFileStream.writeInt32(Font.Size())
        && QFileStream.writeUInt8(Font.Charset) && QFileStream.writeUInt8(Font.Style)
        && WriteQString(QFileStream, Font.Name);
}

bool readLines(RecordReader& QFileStream, QStringList& Lines)
{
    qint32 count = 0;
    // Each string takes at least its four length bytes, so a count above bytes left / 4 fails
    // before room is reserved.
    if (!QFileStream.readInt32(count) || !QFileStream.canHold(count, kMinimalStringSize))
        return false;
    QStringList read;
    read.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        QString line;
        if (!ReadQString(QFileStream, line))
            return false;
        read.append(line);
    }
    // Lines changes only after every string has been read.
    Lines = std::move(read);
    return true;
}

bool writeLines(RecordWriter& QFileStream, const QStringList& Lines)
{
    if (Lines.size() > std::numeric_limits<qint32>::max() || !QFileStream.writeInt32(qint32(Lines.size())))
        return false;
    for (const QString& line : Lines) {
        if (!WriteQString(QFileStream, line))
            return false;
    }
    return true;
}
