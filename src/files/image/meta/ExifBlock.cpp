/*
 * Reads bounded ranges of a JPEG or TIFF. readBytesAt succeeds only when the whole range lies on
 * the device. unsignedAt builds numbers of either byte order from those bytes. tiffLayout turns a
 * header into classic or BigTIFF sizes. jpegExifBlock walks the JPEG's marker segments until it
 * finds an Exif APP1 segment or reaches the image data.
 */
#include "image/meta/ExifBlock.h"

namespace {

constexpr uchar kMarkerPrefix = 0xFF;
constexpr uchar kEndOfImage = 0xD9;
constexpr uchar kStartOfScan = 0xDA;
constexpr uchar kApp1 = 0xE1;
const QByteArray kExifSignature("Exif\0\0", 6);

bool isStandaloneMarker(uchar marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

} // namespace

std::optional<QByteArray> readBytesAt(QIODevice& device, qint64 offset, qint64 length)
{
    // Comparing length with size − offset avoids computing offset + length, which could overflow.
    if (offset < 0 || length < 0 || length > device.size() - offset || !device.seek(offset))
        return std::nullopt;
    QByteArray bytes = device.read(length);
    if (bytes.size() != length)
        return std::nullopt;
    return bytes;
}

quint64 unsignedAt(const QByteArray& bytes, int at, int size, bool littleEndian)
{
    quint64 value = 0;
    for (int i = 0; i < size; ++i) {
        const quint64 byte = uchar(bytes[at + i]);
        // Bytes 01 02 give 0x0201 little-endian and 0x0102 big-endian.
        value |= littleEndian ? byte << (8 * i) : byte << (8 * (size - 1 - i));
    }
    return value;
}

std::optional<TiffLayout> tiffLayout(const QByteArray& header)
{
    const bool little = header.startsWith("II");
    if (!little && !header.startsWith("MM"))
        return std::nullopt;
    const quint64 version = unsignedAt(header, 2, 2, little);
    // Classic TIFF has 4-byte offsets, a 2-byte entry count and 12-byte entries (2 + 2 + 4 + 4).
    // BigTIFF must also state an offset size of 8, and gives 8, 8 and 20.
    if (version == 42)
        return TiffLayout{little, 4, 2, 12};
    if (version == 43 && unsignedAt(header, 4, 2, little) == 8)
        return TiffLayout{little, 8, 8, 20};
    return std::nullopt;
}

// Walks the segments before the image data; the first Exif APP1 segment decides.
std::optional<QByteArray> jpegExifBlock(QIODevice& device)
{
    // Starts after the 2-byte start-of-image marker.
    qint64 at = 2;
    for (;;) {
        const auto marker = readBytesAt(device, at, 2);
        if (!marker || uchar((*marker)[0]) != kMarkerPrefix)
            return std::nullopt;
        const uchar code = uchar((*marker)[1]);
        if (code == kMarkerPrefix) {
            // A fill byte is padding. Stepping one byte reads the next pair from the following
            // 0xFF.
            ++at; // fill byte
            continue;
        }
        if (code == kEndOfImage || code == kStartOfScan)
            return std::nullopt;
        // These markers carry no length field.
        if (isStandaloneMarker(code)) {
            at += 2;
            continue;
        }
        const auto lengthBytes = readBytesAt(device, at + 2, 2);
        if (!lengthBytes)
            return std::nullopt;
        // The big-endian length counts its own 2 bytes. A length of 16 gives 14 payload bytes,
        // starting 4 bytes after the marker.
        const qint64 length = qint64(unsignedAt(*lengthBytes, 0, 2, false));
        if (length < 2)
            return std::nullopt;
        const qint64 payload = at + 4;
        const qint64 payloadSize = length - 2;
        // Only an APP1 payload longer than the 6-byte signature, and starting with it, qualifies.
        // The bytes after the signature are returned.
        if (code == kApp1 && payloadSize > kExifSignature.size()
            && readBytesAt(device, payload, kExifSignature.size()) == kExifSignature)
            return readBytesAt(device, payload + kExifSignature.size(), payloadSize - kExifSignature.size());
        at = payload + payloadSize;
    }
}
