/*
 * Encodes strings, BMP bitmaps, fonts and line lists on top of RecordReader and RecordWriter, so
 * the shapes file and the settings file share one byte layout. Strings are read as one block of
 * bytes and then decoded unit by unit from little-endian. Bitmaps go through readThrough and
 * writeThrough, so the BMP codec sees only the record's bytes as a device. Every length taken from
 * the file is checked with canHold before anything is allocated. Fonts and line lists are built
 * from the string and integer calls, and a failure at any step returns false at once.
 */
#include "records/RecordEncodings.h"

#include "image/common/ImageLimits.h"
#include "image/io/BmpReader.h"
#include "image/io/BmpWriter.h"
#include "records/RecordReader.h"
#include "records/RecordWriter.h"
#include "shapes/ShapeBitmap.h"
#include "shapes/ShapeFont.h"

#include <QtEndian>

#include <limits>

namespace {

// Bytes per UTF-16 code unit; lengths count units, so a string of 3 units takes 4 + 6 = 10 bytes.
constexpr qint64 kCodeUnitSize = 2;
// A string is at least its int32 length.
constexpr qint64 kMinimalStringSize = 4;

} // namespace

bool ReadQString(RecordReader& QFileStream, QString& Text)
{
    qint32 length = 0;
    if (!QFileStream.readInt32(length))
        return false;
    // A negative length is not an error: it reads as empty and consumes only the four length
    // bytes.
    if (length <= 0) {
        Text.clear();
        return true;
    }
    QByteArray units;
    // canHold divides the bytes left by 2, so an oversized length fails here before length * 2
    // bytes are allocated; with 9 bytes left, length 5 fails and length 4 passes.
    if (!QFileStream.canHold(length, kCodeUnitSize) || !QFileStream.readBytes(length * kCodeUnitSize, units))
        return false;
    // Each unit is converted on its own, so the result is the same on any host byte order;
    // surrogate units are copied unchanged.
    QString result(length, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    for (qint32 i = 0; i < length; ++i)
        out[i] = qFromLittleEndian<char16_t>(units.constData() + i * kCodeUnitSize);
    Text = result;
    return true;
}

bool WriteQString(RecordWriter& QFileStream, const QString& Text)
{
    // A string whose byte count would not fit in int32 fails before any byte is written, so no
    // truncated length reaches the file.
    if (Text.size() > std::numeric_limits<qint32>::max() / kCodeUnitSize)
        return false;
    QByteArray units(Text.size() * kCodeUnitSize, Qt::Uninitialized);
    for (qsizetype i = 0; i < Text.size(); ++i)
        qToLittleEndian<char16_t>(Text[i].unicode(), units.data() + i * kCodeUnitSize);
    // An empty string is written as its length 0 alone, and writeBytes is skipped.
    return QFileStream.writeInt32(qint32(Text.size())) && (Text.isEmpty() || QFileStream.writeBytes(units));
}

namespace {

bool readBitmapRecord(RecordReader& QFileStream, QImage& Bitmap, QPoint* dotsPerMeter)
{
    qint64 size = 0;
    if (!QFileStream.readInt64(size))
        return false;
    // A size of 0 or less means no bitmap is stored: Bitmap keeps what it held, and only the eight
    // size bytes are consumed.
    if (size <= 0)
        return true;
    // readThrough keeps the BMP reader inside the declared size and then seeks to its end, so a
    // decoder that stops early or fails still leaves the stream at the next record.
    return QFileStream.readThrough(size, [&Bitmap, dotsPerMeter](QIODevice& bmp) {
        return readBmp(bmp, Bitmap, nullptr, imageAllocationLimit(), dotsPerMeter);
    });
}

bool writeBitmapRecord(RecordWriter& QFileStream, const QImage& Bitmap, std::optional<QPoint> dotsPerMeter)
{
    if (Bitmap.isNull())
        return QFileStream.writeInt64(0);
    // The size goes first, so bmpFileSize must equal what writeBmp produces, or readThrough would
    // end the record at the wrong byte.
    return QFileStream.writeInt64(bmpFileSize(Bitmap))
        && QFileStream.writeThrough([&](QIODevice& device) { return writeBmp(Bitmap, device, dotsPerMeter); });
}

} // namespace

bool ReadQBitmap(RecordReader& QFileStream, QImage& Bitmap)
{
    return readBitmapRecord(QFileStream, Bitmap, nullptr);
}

bool WriteQBitmap(RecordWriter& QFileStream, const QImage& Bitmap)
{
    return writeBitmapRecord(QFileStream, Bitmap, std::nullopt);
}

// Unlike the QImage overload, this one keeps the stored resolution; setImage clears it, so
// setStoredDotsPerMeter has to come after it.
bool ReadQBitmap(RecordReader& QFileStream, ShapeBitmap& Bitmap)
{
    QImage image;
    QPoint dotsPerMeter;
    if (!readBitmapRecord(QFileStream, image, &dotsPerMeter))
        return false;
    if (!image.isNull()) {
        Bitmap.setImage(image);
        Bitmap.setStoredDotsPerMeter(dotsPerMeter);
    }
    return true;
}

bool WriteQBitmap(RecordWriter& QFileStream, const ShapeBitmap& Bitmap)
{
    return writeBitmapRecord(QFileStream, Bitmap.image(), Bitmap.storedDotsPerMeter());
}

bool ReadQFont(RecordReader& QFileStream, ShapeFont& Font)
{
    qint32 size = 0;
    QString name;
    // The size is stored in points and turned into Height by SetSize: a stored 14 becomes Height
    // -19.
    if (!QFileStream.readUInt32(Font.Color) || !QFileStream.readInt32(size))
        return false;
    // Color and Height are applied before the remaining reads, so a later failure leaves them
    // changed.
    Font.SetSize(size);
    if (!QFileStream.readUInt8(Font.Charset) || !QFileStream.readUInt8(Font.Style) || !ReadQString(QFileStream, name))
        return false;
    if (!name.isEmpty())
        Font.Name = name;
    return true;
}

bool WriteQFont(RecordWriter& QFileStream, const ShapeFont& Font)
{
    return QFileStream.writeUInt32(Font.Color) && QFileStream.writeInt32(Font.Size())
        && QFileStream.writeUInt8(Font.Charset) && QFileStream.writeUInt8(Font.Style)
        && WriteQString(QFileStream, Font.Name);
}

bool readLines(RecordReader& QFileStream, QStringList& Lines)
{
    qint32 count = 0;
    // Each line needs at least its 4-byte length, so a count above a quarter of the bytes left
    // fails before reserve allocates; a negative count fails too.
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
    // Lines is replaced only once every line has been read.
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
