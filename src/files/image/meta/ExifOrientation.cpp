#include "image/meta/ExifOrientation.h"

#include "image/common/Rotation.h"
#include "image/meta/ExifBlock.h"

#include <QBuffer>
#include <QFile>

#include <optional>

namespace {

constexpr quint16 kOrientationTag = 0x0112;
constexpr quint16 kTypeShort = 3;
constexpr quint16 kTypeLong = 4;
constexpr uchar kMarkerPrefix = 0xFF;
constexpr uchar kStartOfImage = 0xD8;

int validOrientation(quint64 value)
{
    return value >= 1 && value <= 8 ? int(value) : kExifUpright;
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
    const quint64 directory = unsignedAt(*header, layout->offsetSize == 4 ? 4 : 8, layout->offsetSize, little);
    if (directory > quint64(device.size()))
        return kExifUpright;
    const qint64 start = base + qint64(directory);
    const auto countBytes = readBytesAt(device, start, layout->directoryCountSize);
    if (!countBytes)
        return kExifUpright;
    const quint64 count = unsignedAt(*countBytes, 0, layout->directoryCountSize, little);
    if (count > quint64(device.size()) / quint64(layout->entrySize))
        return kExifUpright;
    const auto entries = readBytesAt(device, start + layout->directoryCountSize, qint64(count) * layout->entrySize);
    if (!entries)
        return kExifUpright;
    for (quint64 i = 0; i < count; ++i) {
        const int at = int(i) * layout->entrySize;
        if (unsignedAt(*entries, at, 2, little) != kOrientationTag)
            continue;
        const quint64 type = unsignedAt(*entries, at + 2, 2, little);
        const int valueAt = at + 4 + layout->offsetSize;
        if (type == kTypeShort)
            return validOrientation(unsignedAt(*entries, valueAt, 2, little));
        if (type == kTypeLong)
            return validOrientation(unsignedAt(*entries, valueAt, 4, little));
        return kExifUpright;
    }
    return kExifUpright;
}

int jpegOrientation(QIODevice& device)
{
    const auto exif = jpegExifBlock(device);
    if (!exif)
        return kExifUpright;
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
        image.mirror(orientation != 4, orientation != 2);
        return;
    }
    // The turn writes into a frame taken up front, so running out of memory leaves the
    // picture as stored rather than half turned.
    QImage spare(image.height(), image.width(), QImage::Format_RGB32);
    if (spare.isNull())
        return;
    if (image.format() != QImage::Format_RGB32) {
        QImage converted = image.convertToFormat(QImage::Format_RGB32);
        if (converted.isNull())
            return;
        image = converted;
    }
    if (orientation == 5 || orientation == 6)
        RotateRight(image, spare);
    else
        RotateLeft(image, spare);
    if (orientation == 5 || orientation == 7)
        image.mirror(true, false);
}

void applyExifOrientation(const QString& file, QImage& image)
{
    try {
        orientUpright(image, readExifOrientation(file));
    } catch (...) {
    }
}
