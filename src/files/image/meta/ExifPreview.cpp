/*
 * Extracts the small JPEG preview stored in a JPEG's Exif data. jpegExifBlock supplies the
 * TIFF-structured bytes and tiffLayout their byte order and field sizes. directoryAt then steps
 * from the first directory to the one it links to, numberOf reads the preview's offset and length
 * there, and readExifPreview slices those bytes out after checking bounds. All offsets count from
 * the start of the Exif bytes.
 */
#include "image/meta/ExifPreview.h"

#include "image/meta/ExifBlock.h"

#include <optional>

namespace {

constexpr quint16 kPreviewOffsetTag = 0x0201;
constexpr quint16 kPreviewLengthTag = 0x0202;
constexpr quint16 kTypeShort = 3;
constexpr quint16 kTypeLong = 4;
constexpr int kHeaderSize = 8;

struct Directory {
    qint64 entriesAt = 0;
    qint64 count = 0;
    quint64 next = 0;
};

// A classic TIFF directory inside `tiff`, checked against its bytes.
std::optional<Directory> directoryAt(const QByteArray& tiff, const TiffLayout& layout, quint64 offset)
{
    const qint64 size = tiff.size();
    // Offsets inside the 8-byte header, or too near the end to hold the entry count, are rejected
    // before anything is read.
    if (offset < kHeaderSize || offset > quint64(size - layout.directoryCountSize))
        return std::nullopt;
    Directory directory;
    directory.count = qint64(unsignedAt(tiff, int(offset), layout.directoryCountSize, layout.littleEndian));
    directory.entriesAt = qint64(offset) + layout.directoryCountSize;
    // The entries and the trailing next-directory offset must fit: with 100 bytes, entries at 10,
    // 4-byte offsets and 12-byte entries, at most (100 - 10 - 4) / 12 = 7 entries pass.
    if (directory.count > (size - directory.entriesAt - layout.offsetSize) / layout.entrySize)
        return std::nullopt;
    const qint64 nextAt = directory.entriesAt + directory.count * layout.entrySize;
    directory.next = unsignedAt(tiff, int(nextAt), layout.offsetSize, layout.littleEndian);
    return directory;
}

// The value of a SHORT or LONG entry with that tag; 0 when there is none.
quint64 numberOf(const QByteArray& tiff, const TiffLayout& layout, const Directory& directory, quint16 tag)
{
    for (qint64 i = 0; i < directory.count; ++i) {
        const int at = int(directory.entriesAt + i * layout.entrySize);
        if (unsignedAt(tiff, at, 2, layout.littleEndian) != tag)
            continue;
        const quint64 type = unsignedAt(tiff, at + 2, 2, layout.littleEndian);
        if (type == kTypeShort)
            return unsignedAt(tiff, at + 8, 2, layout.littleEndian);
        if (type == kTypeLong)
            return unsignedAt(tiff, at + 8, 4, layout.littleEndian);
        return 0;
    }
    return 0;
}

} // namespace

QByteArray readExifPreview(QIODevice& device, qint64 maxBytes)
{
    const auto exif = jpegExifBlock(device);
    if (!exif || exif->size() < kHeaderSize)
        return {};
    const auto layout = tiffLayout(exif->left(16));
    // Only classic TIFF, with 4-byte offsets, is read; numberOf expects each entry's value at byte
    // 8.
    if (!layout || layout->offsetSize != 4)
        return {};
    const auto first = directoryAt(*exif, *layout, unsignedAt(*exif, 4, 4, layout->littleEndian));
    if (!first || first->next == 0)
        return {};
    const auto second = directoryAt(*exif, *layout, first->next);
    if (!second)
        return {};
    const quint64 offset = numberOf(*exif, *layout, *second, kPreviewOffsetTag);
    const quint64 length = numberOf(*exif, *layout, *second, kPreviewLengthTag);
    // Checking offset against the size first keeps the size minus offset from wrapping below zero.
    if (offset == 0 || length == 0 || length > quint64(maxBytes) || offset > quint64(exif->size())
        || length > quint64(exif->size()) - offset)
        return {};
    const QByteArray preview = exif->mid(qsizetype(offset), qsizetype(length));
    // The slice must start with the JPEG start-of-image marker.
    return preview.startsWith("\xFF\xD8") ? preview : QByteArray();
}
