/*
 * Parses a BMP file's headers, masks and palette into BmpHeader. read checks the BM signature,
 * takes the pixel offset, keeps at most 124 header bytes and picks the layout from the header's
 * size, while RawHeader::at reads any field past the stored header as 0. Masks and a palette that
 * follow the header come from the stream, with `position` counting the bytes consumed. Finally the
 * pixel offset is raised to at least that position, and the device seeks to it.
 */
#include "image/io/BmpHeader.h"

#include "image/common/FailureReason.h"

#include <QtEndian>

#include <algorithm>
#include <bit>

namespace {

constexpr qint64 kFileHeaderSize = 14;
constexpr quint32 kCoreHeaderSize = 12;
constexpr quint32 kOs2MinimumSize = 16;
constexpr quint32 kOs2FullSize = 64;
constexpr quint32 kInfoHeaderSize = 40;
constexpr quint32 kV2HeaderSize = 52;
constexpr quint32 kV3HeaderSize = 56;
constexpr quint32 kLongestKnownHeader = 124;
// OS/2 headers use compression values 3 and 4 for Huffman and RLE24, where the Windows numbering
// means bit fields and JPEG.
constexpr quint32 kOs2Huffman = 3;
constexpr quint32 kOs2Rle24 = 4;

enum class Kind { Core, Os2, Windows };

struct RawHeader {
    std::array<uchar, kLongestKnownHeader> bytes{};
    quint32 size = 0;

    template <typename T>
    T at(quint32 offset) const
    {
        // In a 40-byte header, at<quint32>(40) gives 0, because the field would end past the
        // stored size.
        return offset + sizeof(T) <= std::min<quint32>(size, kLongestKnownHeader)
            ? qFromLittleEndian<T>(bytes.data() + offset)
            : T(0);
    }
};

bool readExactly(QIODevice& device, void* out, qint64 count)
{
    return device.read(static_cast<char*>(out), count) == count;
}

Kind kindOf(quint32 size)
{
    // A 12-byte header is the core header; 16 to 39 and exactly 64 are OS/2; any other size of 40
    // and above, 108 and 124 included, is Windows. read refuses sizes 13 to 15 before this point.
    if (size == kCoreHeaderSize)
        return Kind::Core;
    if (size < kInfoHeaderSize || size == kOs2FullSize)
        return Kind::Os2;
    return Kind::Windows;
}

bool validMask(quint32 mask, int bitCount)
{
    // A zero mask leaves that channel out.
    if (mask == 0)
        return true;
    const quint64 pixelBits = bitCount >= 32 ? 0xFFFFFFFFull : (quint64(1) << bitCount) - 1;
    const quint32 shifted = mask >> std::countr_zero(mask);
    // Shifted down, the set bits must form one run: 0x7C00 becomes 0x1F, and 0x1F & 0x20 is 0;
    // 0x0500 becomes 0x5, and 0x5 & 0x6 is 4, so it is refused.
    const bool contiguous = (shifted & (shifted + 1)) == 0;
    return contiguous && (mask & ~pixelBits) == 0;
}

void setDefaultMasks(BmpHeader& header)
{
    if (header.bitCount == 16)
        header.masks = {0x7C00, 0x03E0, 0x001F, 0};
    else if (header.bitCount == 32)
        header.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
}

bool checkPixelFormat(const BmpHeader& header, Kind kind, QString* reason)
{
    const int bits = header.bitCount;
    // This is tested before the switch because these two OS/2 values coincide with BitFields and
    // Jpeg there.
    if (kind == Kind::Os2 && (header.compression == kOs2Huffman || header.compression == kOs2Rle24))
        return failWith(reason, "OS/2 BMP with Huffman or RLE24 compression is not supported");
    switch (header.compression) {
    case BmpHeader::Rgb:
        if (bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)
            return true;
        return failWith(reason, QStringLiteral("Unsupported BMP bit count %1").arg(bits));
    case BmpHeader::Rle8:
        return bits == 8 || failWith(reason, "RLE8 BMP must have 8 bits per pixel");
    case BmpHeader::Rle4:
        return bits == 4 || failWith(reason, "RLE4 BMP must have 4 bits per pixel");
    case BmpHeader::BitFields:
    case BmpHeader::AlphaBitFields:
        return bits == 16 || bits == 32 || failWith(reason, "Bit-field BMP must have 16 or 32 bits per pixel");
    case BmpHeader::Jpeg:
    case BmpHeader::Png:
        return failWith(reason, "BMP holding a JPEG or PNG picture is not supported");
    default:
        return failWith(reason, QStringLiteral("Unknown BMP compression %1").arg(header.compression));
    }
}

// Masks follow a 40-byte header; longer headers hold them.
bool readMasks(QIODevice& device, const RawHeader& raw, BmpHeader& header, qint64& position, QString* reason)
{
    if (header.compression != BmpHeader::BitFields && header.compression != BmpHeader::AlphaBitFields) {
        setDefaultMasks(header);
        return true;
    }
    const int count = header.compression == BmpHeader::AlphaBitFields ? 4 : 3;
    // AlphaBitFields after a 40-byte header reads 16 mask bytes and plain BitFields reads 12; with
    // three masks, the alpha entry keeps the value it had.
    if (raw.size < kV2HeaderSize) {
        uchar bytes[16];
        if (!readExactly(device, bytes, 4 * count))
            return failWith(reason, "BMP file is truncated");
        position += 4 * count;
        for (int i = 0; i < count; ++i)
            header.masks[size_t(i)] = qFromLittleEndian<quint32>(bytes + 4 * i);
    } else {
        for (int i = 0; i < 3; ++i)
            header.masks[size_t(i)] = raw.at<quint32>(kInfoHeaderSize + 4 * quint32(i));
        // A 52-byte header holds three masks; alpha sits at offset 52 only from 56 bytes on.
        if (raw.size >= kV3HeaderSize)
            header.masks[BmpHeader::Alpha] = raw.at<quint32>(kV2HeaderSize);
    }
    for (quint32 mask : header.masks) {
        if (!validMask(mask, header.bitCount))
            return failWith(reason, "Invalid BMP bit-field masks");
    }
    return true;
}

bool readPalette(QIODevice& device, Kind kind, quint32 colorsUsed, BmpHeader& header, qint64& position, QString* reason)
{
    if (header.bitCount > 8)
        return true;
    // Core palettes use 3-byte entries; the others use 4 bytes, with the fourth byte ignored.
    const qint64 entrySize = kind == Kind::Core ? 3 : 4;
    const qint64 maxColors = qint64(1) << header.bitCount;
    // A count of 0 means the full 2^bitCount; larger counts are capped there.
    qint64 colors = colorsUsed == 0 ? maxColors : std::min<qint64>(colorsUsed, maxColors);
    // Some writers leave no room for the whole palette, others point the data nowhere useful.
    if (header.pixelOffset >= position)
        colors = std::min(colors, (header.pixelOffset - position) / entrySize);
    else
        header.pixelOffset = position + colors * entrySize;
    // Example: a 40-byte header ends at 54, and a pixel offset of 118 leaves 64 bytes, so at most
    // 16 four-byte colours are read; an offset that leaves room for no entry gives 0 and fails
    // here.
    if (colors == 0)
        return failWith(reason, "BMP palette is missing");
    QByteArray bytes(colors * entrySize, Qt::Uninitialized);
    if (!readExactly(device, bytes.data(), bytes.size()))
        return failWith(reason, "BMP file is truncated");
    position += bytes.size();
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    header.palette.resize(colors);
    for (qint64 i = 0; i < colors; ++i, p += entrySize)
        header.palette[i] = qRgb(p[2], p[1], p[0]);
    return true;
}

void takeSizes(const RawHeader& raw, Kind kind, BmpHeader& header)
{
    if (kind == Kind::Core) {
        // Core sizes are unsigned 16-bit, and the header has no compression field, so compression
        // keeps whatever value it had.
        header.width = raw.at<quint16>(4);
        header.height = raw.at<quint16>(6);
        header.bitCount = raw.at<quint16>(10);
        return;
    }
    header.width = raw.at<qint32>(4);
    // The height is read as signed 32 bits and widened to 64, so negating -2147483648 gives
    // 2147483648 without overflow.
    const qint64 height = raw.at<qint32>(8);
    header.topDown = height < 0;
    header.height = height < 0 ? -height : height;
    header.bitCount = raw.at<quint16>(14);
    header.compression = raw.at<quint32>(16);
    header.dotsPerMeter = QPoint(raw.at<qint32>(24), raw.at<qint32>(28));
}

} // namespace

bool BmpHeader::read(QIODevice& device, BmpHeader& header, QString* reason)
{
    uchar fileHeader[kFileHeaderSize];
    if (!readExactly(device, fileHeader, kFileHeaderSize) || fileHeader[0] != 'B' || fileHeader[1] != 'M')
        return failWith(reason, "Not a BMP file");
    header.pixelOffset = qFromLittleEndian<quint32>(fileHeader + 10);

    RawHeader raw;
    if (!readExactly(device, raw.bytes.data(), 4))
        return failWith(reason, "BMP file is truncated");
    raw.size = qFromLittleEndian<quint32>(raw.bytes.data());
    if (raw.size < kCoreHeaderSize || (raw.size > kCoreHeaderSize && raw.size < kOs2MinimumSize))
        return failWith(reason, QStringLiteral("Invalid BMP header size %1").arg(raw.size));
    const qint64 kept = std::min(raw.size, kLongestKnownHeader);
    if (!readExactly(device, raw.bytes.data() + 4, kept - 4))
        return failWith(reason, "BMP file is truncated");
    qint64 position = kFileHeaderSize + raw.size;
    // Bytes past the 124 that are kept get skipped by seeking to the header's end.
    if (raw.size > kLongestKnownHeader && !device.seek(position))
        return failWith(reason, "BMP file is truncated");

    const Kind kind = kindOf(raw.size);
    takeSizes(raw, kind, header);
    if (header.width <= 0)
        return failWith(reason, QStringLiteral("Invalid BMP width %1").arg(header.width));
    if (header.height <= 0)
        return failWith(reason, "Invalid BMP height 0");
    // The format is checked first because the masks depend on compression and the palette on
    // bitCount; the used-colour count at offset 32 reads as 0 in shorter headers.
    if (!checkPixelFormat(header, kind, reason) || !readMasks(device, raw, header, position, reason)
        || !readPalette(device, kind, raw.at<quint32>(32), header, position, reason))
        return false;
    // This keeps pixel data from starting inside the headers, masks or palette just read.
    if (header.pixelOffset < position)
        header.pixelOffset = position;
    if (header.pixelOffset > device.size() || !device.seek(header.pixelOffset))
        return failWith(reason, "BMP file is truncated");
    return true;
}
