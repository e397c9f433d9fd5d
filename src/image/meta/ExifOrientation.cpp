/*
 * Finds the EXIF orientation of a JPEG or TIFF file and turns a decoded picture to match it. A
 * JPEG's segments are walked up to the first Exif APP1, whose TIFF block is copied into a memory
 * buffer; a TIFF is read in place. Both paths end in the same scan of the first directory for tag
 * 0x0112. Every read goes through readAt, which checks bounds against the device size, and every
 * malformed or missing piece yields kExifUpright rather than an error.
 */
#include "image/meta/ExifOrientation.h"

#include "image/io/Rotation.h"

#include <QBuffer>
#include <QFile>

#include <optional>

namespace {

constexpr quint16 kOrientationTag = 0x0112;
constexpr quint16 kTypeShort = 3;
constexpr quint16 kTypeLong = 4;
constexpr uchar kMarkerPrefix = 0xFF;
constexpr uchar kStartOfImage = 0xD8;
constexpr uchar kEndOfImage = 0xD9;
constexpr uchar kStartOfScan = 0xDA;
constexpr uchar kApp1 = 0xE1;
const QByteArray kExifSignature("Exif\0\0", 6);

std::optional<QByteArray> readAt(QIODevice& device, qint64 offset, qint64 length)
{
    // Comparing length with size - offset, rather than adding offset + length, cannot overflow.
    if (offset < 0 || length < 0 || length > device.size() - offset || !device.seek(offset))
        return std::nullopt;
    QByteArray bytes = device.read(length);
    if (bytes.size() != length)
        return std::nullopt;
    return bytes;
}

// There is no bounds check here; callers pass only arrays readAt has proved long enough. Bytes 01
// 02 read little-endian give 0x0201, and big-endian give 0x0102.
quint64 unsignedAt(const QByteArray& bytes, int at, int size, bool littleEndian)
{
    quint64 value = 0;
    for (int i = 0; i < size; ++i) {
        const quint64 byte = uchar(bytes[at + i]);
        value |= littleEndian ? byte << (8 * i) : byte << (8 * (size - 1 - i));
    }
    return value;
}

int validOrientation(quint64 value)
{
    return value >= 1 && value <= 8 ? int(value) : kExifUpright;
}

// Classic TIFF and BigTIFF. An entry is tag (2), type (2), count and value (offsetSize each).
struct TiffLayout {
    bool littleEndian;
    int offsetSize;
    int directoryCountSize;
    int entrySize;
};

std::optional<TiffLayout> tiffLayout(const QByteArray& header)
{
    const bool little = header.startsWith("II");
    if (!little && !header.startsWith("MM"))
        return std::nullopt;
    const quint64 version = unsignedAt(header, 2, 2, little);
    // Classic TIFF uses 4-byte offsets, a 2-byte entry count and 12-byte entries. BigTIFF (43)
    // also requires the offset byte size at bytes 4..5 to be 8.
    if (version == 42)
        return TiffLayout{little, 4, 2, 12};
    if (version == 43 && unsignedAt(header, 4, 2, little) == 8)
        return TiffLayout{little, 8, 8, 20};
    return std::nullopt;
}

// `base` is where the TIFF header starts: 0 in a TIFF file, the Exif payload in a JPEG.
int tiffOrientation(QIODevice& device, qint64 base)
{
    const auto header = readAt(device, base, 16);
    if (!header)
        return kExifUpright;
    const auto layout = tiffLayout(*header);
    if (!layout)
        return kExifUpright;
    const bool little = layout->littleEndian;
    const quint64 directory = unsignedAt(*header, layout->offsetSize == 4 ? 4 : 8, layout->offsetSize, little);
    // Bounding the offset by the file size keeps base + directory from overflowing.
    if (directory > quint64(device.size()))
        return kExifUpright;
    const qint64 start = base + qint64(directory);
    const auto countBytes = readAt(device, start, layout->directoryCountSize);
    if (!countBytes)
        return kExifUpright;
    const quint64 count = unsignedAt(*countBytes, 0, layout->directoryCountSize, little);
    // Any count whose entries could not fit in the device is refused before the multiplication
    // below, so that multiplication cannot overflow; readAt then checks that the entries are
    // really there.
    if (count > quint64(device.size()) / quint64(layout->entrySize))
        return kExifUpright;
    const auto entries = readAt(device, start + layout->directoryCountSize, qint64(count) * layout->entrySize);
    if (!entries)
        return kExifUpright;
    for (quint64 i = 0; i < count; ++i) {
        const int at = int(i) * layout->entrySize;
        if (unsignedAt(*entries, at, 2, little) != kOrientationTag)
            continue;
        const quint64 type = unsignedAt(*entries, at + 2, 2, little);
        // The value follows tag, type and count: at byte 8 of a classic entry and byte 12 of a
        // BigTIFF one. A SHORT sits in the first two bytes of that field.
        const int valueAt = at + 4 + layout->offsetSize;
        if (type == kTypeShort)
            return validOrientation(unsignedAt(*entries, valueAt, 2, little));
        if (type == kTypeLong)
            return validOrientation(unsignedAt(*entries, valueAt, 4, little));
        // Only the first orientation entry counts; any other value type means upright.
        return kExifUpright;
    }
    return kExifUpright;
}

bool isStandaloneMarker(uchar marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Walks the segments before the image data; the first Exif APP1 segment decides.
int jpegOrientation(QIODevice& device)
{
    // The walk starts after the two-byte start-of-image marker that readExifOrientation has
    // already seen.
    qint64 at = 2;
    for (;;) {
        const auto marker = readAt(device, at, 2);
        if (!marker || uchar((*marker)[0]) != kMarkerPrefix)
            return kExifUpright;
        const uchar code = uchar((*marker)[1]);
        if (code == kMarkerPrefix) {
            ++at; // fill byte
            continue;
        }
        // Exif must come before the scan data, so reaching either marker ends the search.
        if (code == kEndOfImage || code == kStartOfScan)
            return kExifUpright;
        if (isStandaloneMarker(code)) {
            at += 2;
            continue;
        }
        const auto lengthBytes = readAt(device, at + 2, 2);
        if (!lengthBytes)
            return kExifUpright;
        const qint64 length = qint64(unsignedAt(*lengthBytes, 0, 2, false));
        // The length counts its own two bytes, so a value below 2 is malformed. This check also
        // makes each step move forward by at least four bytes.
        if (length < 2)
            return kExifUpright;
        const qint64 payload = at + 4;
        const qint64 payloadSize = length - 2;
        if (code == kApp1 && payloadSize > kExifSignature.size()
            && readAt(device, payload, kExifSignature.size()) == kExifSignature) {
            const auto exif = readAt(device, payload + kExifSignature.size(), payloadSize - kExifSignature.size());
            if (!exif)
                return kExifUpright;
            QBuffer block;
            block.setData(*exif);
            block.open(QIODevice::ReadOnly);
            // Inside the buffer the TIFF header is at 0, and every offset is bounded by the
            // segment.
            return tiffOrientation(block, 0);
        }
        // For example, a segment at 2 with length 16 has its payload at 6 and the next marker at
        // 20.
        at = payload + payloadSize;
    }
}

} // namespace

int readExifOrientation(QIODevice& device)
{
    const auto magic = readAt(device, 0, 2);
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
    // Orientations 2 to 4 are pure flips: 2 mirrors horizontally, 3 mirrors both ways (a half
    // turn), and 4 mirrors vertically.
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
    // Orientations 5 and 6 turn clockwise, and 7 and 8 counter-clockwise; 5 and 7 then also need a
    // horizontal mirror.
    if (orientation == 5 || orientation == 6)
        RotateRight(image, spare);
    else
        RotateLeft(image, spare);
    if (orientation == 5 || orientation == 7)
        image.mirror(true, false);
}

void applyExifOrientation(const QString& file, QImage& image)
{
    // Failures stay silent, and the picture is kept as decoded.
    try {
        orientUpright(image, readExifOrientation(file));
    } catch (...) {
    }
}
