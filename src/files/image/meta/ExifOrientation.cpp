/*
 * Finds the EXIF orientation and turns pictures upright. readExifOrientation checks the first two
 * bytes. A JPEG has its Exif block extracted and parsed as a TIFF at offset 0 inside a QBuffer,
 * and anything else is parsed as a TIFF from the device's start. Only the first directory is
 * scanned for tag 0x0112, and any failure along the way yields kExifUpright. orientUpright handles
 * 2..4 with mirrors and 5..8 with a quarter turn into a frame allocated first, mirrored afterwards
 * for 5 and 7.
 */
#include "image/meta/ExifOrientation.h"

#include "image/common/Rotation.h"
#include "image/meta/ExifBlock.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr quint16 kOrientationTag = 0x0112;
constexpr uchar kMarkerPrefix = 0xFF;
constexpr uchar kStartOfImage = 0xD8;

int validOrientation(qint64 value)
{
    return value >= 1 && value <= 8 ? int(value) : kExifUpright;
}

// Writers store the orientation in whatever integer type they like (a SHORT by the standard, a
// LONG in some cameras' files); the value sits left-aligned in the entry's value field.
struct IntegerType {
    int size;
    bool isSigned;
};

// The TIFF integer type codes: unsigned and signed 8-, 16-, 32- and 64-bit. Any other type is not
// accepted as an orientation.
std::optional<IntegerType> integerType(quint64 type)
{
    switch (type) {
    case 1:
        return IntegerType{1, false};
    case 3:
        return IntegerType{2, false};
    case 4:
        return IntegerType{4, false};
    case 6:
        return IntegerType{1, true};
    case 8:
        return IntegerType{2, true};
    case 9:
        return IntegerType{4, true};
    case 16:
        return IntegerType{8, false};
    case 17:
        return IntegerType{8, true};
    default:
        return std::nullopt;
    }
}

qint64 integerAt(const QByteArray& bytes, int at, IntegerType type, bool little)
{
    const quint64 value = unsignedAt(bytes, at, type.size, little);
    if (!type.isSigned)
        return qint64(std::min<quint64>(value, quint64(std::numeric_limits<qint64>::max())));
    const int unusedBits = 64 - 8 * type.size;
    // Shifting left, then arithmetically right, sign-extends. A signed 2-byte 0xFFFF becomes −1
    // and so reads as upright.
    return qint64(value << unusedBits) >> unusedBits;
}

// `base` is where the TIFF header starts: 0 in a TIFF file, the Exif payload in a JPEG.
int tiffOrientation(QIODevice& device, qint64 base)
{
    const auto header = readBytesAt(device, base, 16);
    if (!header)
        return kExifUpright;
    const auto layout = tiffLayout(*header);
    if (!layout)
        return kExifUpright;
    const bool little = layout->littleEndian;
    // The first directory's offset sits at byte 4 in classic TIFF and at byte 8 in BigTIFF, with
    // the layout's offset size.
    const quint64 directory = unsignedAt(*header, layout->offsetSize == 4 ? 4 : 8, layout->offsetSize, little);
    // Checked before it is added to base, so the qint64 sum cannot overflow.
    if (directory > quint64(device.size()))
        return kExifUpright;
    const qint64 start = base + qint64(directory);
    const auto countBytes = readBytesAt(device, start, layout->directoryCountSize);
    if (!countBytes)
        return kExifUpright;
    const quint64 entryCount = unsignedAt(*countBytes, 0, layout->directoryCountSize, little);
    // The count is capped at what the device could hold, so count × entrySize cannot overflow;
    // readBytesAt then checks the exact range.
    if (entryCount > quint64(device.size()) / quint64(layout->entrySize))
        return kExifUpright;
    const auto entries =
        readBytesAt(device, start + layout->directoryCountSize, qint64(entryCount) * layout->entrySize);
    if (!entries)
        return kExifUpright;
    for (quint64 i = 0; i < entryCount; ++i) {
        // The offset fits in an int because all the entries were read into one QByteArray.
        const int at = int(i) * layout->entrySize;
        if (unsignedAt(*entries, at, 2, little) != kOrientationTag)
            continue;
        const auto type = integerType(unsignedAt(*entries, at + 2, 2, little));
        const quint64 count = unsignedAt(*entries, at + 4, layout->offsetSize, little);
        // The first orientation tag decides. Its value must fit inline in the entry's value field,
        // and it needs a count of at least one.
        if (!type || count == 0 || type->size > layout->offsetSize)
            return kExifUpright;
        return validOrientation(integerAt(*entries, at + 4 + layout->offsetSize, *type, little));
    }
    return kExifUpright;
}

int jpegOrientation(QIODevice& device)
{
    const auto exif = jpegExifBlock(device);
    if (!exif)
        return kExifUpright;
    // The block is wrapped in a QBuffer so the TIFF offsets count from the block's start.
    QBuffer block;
    block.setData(*exif);
    block.open(QIODevice::ReadOnly);
    return tiffOrientation(block, 0);
}

} // namespace

int readExifOrientation(QIODevice& device)
{
    const auto magic = readBytesAt(device, 0, 2);
    if (!magic)
        return kExifUpright;
    // 0xFF 0xD8 is a JPEG's start-of-image marker.
    if (uchar((*magic)[0]) == kMarkerPrefix && uchar((*magic)[1]) == kStartOfImage)
        return jpegOrientation(device);
    return tiffOrientation(device, 0);
}

int readExifOrientation(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? readExifOrientation(in) : kExifUpright;
}

void orientUpright(QImage& image, int orientation)
{
    if (orientation < 2 || orientation > 8)
        return;
    if (orientation <= 4) {
        // mirror(horizontal, vertical): 2 flips horizontally, 3 flips both ways (a half turn), and
        // 4 flips vertically.
        image.mirror(orientation != 4, orientation != 2);
        return;
    }
    // The turn writes into a frame taken up front, so running out of memory leaves the
    // picture as stored rather than half turned.
    QImage spare(image.height(), image.width(), QImage::Format_RGB32);
    if (spare.isNull())
        return;
    // The turns work on RGB32 only. A failed conversion leaves the picture as stored.
    if (image.format() != QImage::Format_RGB32) {
        QImage converted = image.convertToFormat(QImage::Format_RGB32);
        if (converted.isNull())
            return;
        image = converted;
    }
    // 5 and 6 turn right and 7 and 8 turn left; 5 and 7 then add a horizontal mirror.
    if (orientation == 5 || orientation == 6)
        RotateRight(image, spare);
    else
        RotateLeft(image, spare);
    if (orientation == 5 || orientation == 7)
        image.mirror(true, false);
}

void applyExifOrientation(const QString& file, QImage& image)
{
    // Any exception from reading or turning is swallowed, so the picture simply stays as decoded.
    try {
        orientUpright(image, readExifOrientation(file));
    } catch (...) {
    }
}
