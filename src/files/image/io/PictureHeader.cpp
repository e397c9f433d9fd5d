/*
 * Reads a picture's pixel size from its header without decoding it. Most formats are parsed from a
 * peeked block of up to 64 KiB, which leaves the device position untouched, while JPEG, TIFF,
 * HEIF/AVIF and RAW read from the device itself. Each parser gives an empty size on a short or
 * malformed header, and validSize refuses dimensions that are not positive or do not fit an int. A
 * JPEG XL size is swapped for quarter-turn orientations, matching what its reader delivers.
 */
#include "image/io/PictureHeader.h"

#include "image/common/EncodedBytes.h"
#include "image/io/JpegReader.h"
#include "image/io/RawReader.h"
#include "image/meta/ExifBlock.h"

#include <QtEndian>

#include <jxl/decode.h>
#include <jxl/decode_cxx.h>
#include <libheif/heif.h>
#include <webp/decode.h>

#include <memory>

namespace {

// peek does not move the device; a shorter file simply yields a shorter head, which each parser
// checks.
constexpr qint64 kHeadBytes = 64 * 1024;

QSize validSize(qint64 width, qint64 height)
{
    // For example, a width of 0 or of 3000000000 gives an empty size.
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX)
        return {};
    return {int(width), int(height)};
}

QSize pngSize(const QByteArray& head)
{
    // After the 8-byte PNG signature comes the IHDR chunk: its length, then its type at 12, then
    // big-endian width and height at 16 and 20.
    if (head.size() < 24 || head.mid(12, 4) != "IHDR")
        return {};
    return validSize(qFromBigEndian<quint32>(head.constData() + 16), qFromBigEndian<quint32>(head.constData() + 20));
}

QSize gifSize(const QByteArray& head)
{
    if (head.size() < 10)
        return {};
    // The GIF logical screen width and height are 16-bit little-endian values right after the
    // 6-byte signature.
    return validSize(qFromLittleEndian<quint16>(head.constData() + 6),
                     qFromLittleEndian<quint16>(head.constData() + 8));
}

QSize bmpSize(const QByteArray& head)
{
    if (head.size() < 26)
        return {};
    // A negative BMP height marks rows stored top-down, so its magnitude is used, negated as
    // qint64 so that the most negative value cannot overflow; -600 gives 600.
    const qint32 height = qFromLittleEndian<qint32>(head.constData() + 22);
    return validSize(qFromLittleEndian<qint32>(head.constData() + 18), height < 0 ? -qint64(height) : height);
}

QSize pcxSize(const QByteArray& head)
{
    if (head.size() < 12)
        return {};
    // PCX stores the inclusive bounds of its window, hence the +1: a minimum of 0 and a maximum of
    // 639 give 640, and a maximum below the minimum gives an empty size.
    const auto at = [&head](int offset) { return qint64(qFromLittleEndian<quint16>(head.constData() + offset)); };
    return validSize(at(8) - at(4) + 1, at(10) - at(6) + 1);
}

QSize webpSize(const QByteArray& head)
{
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(reinterpret_cast<const uint8_t*>(head.constData()), size_t(head.size()), &features)
        != VP8_STATUS_OK)
        return {};
    return validSize(features.width, features.height);
}

// ImageWidth and ImageLength of the first directory.
QSize tiffSize(QIODevice& device)
{
    // Sixteen bytes cover both the classic TIFF header and the BigTIFF header.
    const auto header = readBytesAt(device, 0, 16);
    const std::optional<TiffLayout> layout = header ? tiffLayout(*header) : std::nullopt;
    if (!layout)
        return {};
    const qint64 directory =
        qint64(unsignedAt(*header, 4 + (layout->offsetSize == 8 ? 4 : 0), layout->offsetSize, layout->littleEndian));
    const auto countBytes = readBytesAt(device, directory, layout->directoryCountSize);
    if (!countBytes)
        return {};
    const qint64 count = qint64(unsignedAt(*countBytes, 0, layout->directoryCountSize, layout->littleEndian));
    const auto entries =
        readBytesAt(device, directory + layout->directoryCountSize, qMin<qint64>(count, 4096) * layout->entrySize);
    if (!entries)
        return {};
    qint64 width = 0;
    qint64 height = 0;
    for (int entry = 0; entry + layout->entrySize <= entries->size(); entry += layout->entrySize) {
        const quint64 tag = unsignedAt(*entries, entry, 2, layout->littleEndian);
        const quint64 type = unsignedAt(*entries, entry + 2, 2, layout->littleEndian);
        // Each entry holds a 2-byte tag, a 2-byte type and a count as wide as an offset, and then
        // the value.
        const int valueAt = entry + 4 + layout->offsetSize;
        // Type 3 is a 16-bit value; any other type is read as 32 bits.
        const qint64 value = qint64(unsignedAt(*entries, valueAt, type == 3 ? 2 : 4, layout->littleEndian));
        if (tag == 256)
            width = value;
        else if (tag == 257)
            height = value;
    }
    // A missing width or height stays 0, which makes the size empty.
    return validSize(width, height);
}

QSize jxlSize(const QByteArray& head)
{
    const JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
    if (!decoder || JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO) != JXL_DEC_SUCCESS
        || JxlDecoderSetInput(decoder.get(), reinterpret_cast<const uint8_t*>(head.constData()), size_t(head.size()))
            != JXL_DEC_SUCCESS)
        return {};
    // The head is all the input there is, so closing it turns a header that lies beyond the head
    // into an error rather than a request for more input.
    JxlDecoderCloseInput(decoder.get());
    JxlBasicInfo info;
    if (JxlDecoderProcessInput(decoder.get()) != JXL_DEC_BASIC_INFO
        || JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS)
        return {};
    const QSize stored = validSize(info.xsize, info.ysize);
    return info.orientation >= JXL_ORIENT_TRANSPOSE ? stored.transposed() : stored;
}

struct HeifContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HeifHandleRelease {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};

// libheif reads the container's boxes only; the size it gives has the container's turns applied.
QSize heifSize(QIODevice& device, qint64 maxFileBytes)
{
    QByteArray file;
    // libheif parses the container from memory, so the whole file is read, within maxFileBytes.
    if (!readEncodedBytes(device, maxFileBytes, file, nullptr))
        return {};
    // The context reads `file` without copying it; `file` is declared earlier and is therefore
    // destroyed after the context.
    const std::unique_ptr<heif_context, HeifContextFree> context(heif_context_alloc());
    if (!context
        || heif_context_read_from_memory_without_copy(context.get(), file.constData(), size_t(file.size()), nullptr)
                .code
            != heif_error_Ok)
        return {};
    heif_image_handle* primary = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &primary).code != heif_error_Ok)
        return {};
    const std::unique_ptr<heif_image_handle, HeifHandleRelease> handle(primary);
    return validSize(heif_image_handle_get_width(primary), heif_image_handle_get_height(primary));
}

} // namespace

QSize readHeaderSize(PictureFormat format, QIODevice& device, qint64 maxFileBytes)
{
    // The head is peeked once for the parsers that work on it; the others take the device.
    const QByteArray head = device.peek(kHeadBytes);
    switch (format) {
    case PictureFormat::Jpeg: {
        const QSize size = readJpegSize(device);
        // readJpegSize moves the device, so it is put back at the file's start.
        device.seek(0);
        return size;
    }
    case PictureFormat::Png:
        return pngSize(head);
    case PictureFormat::Gif:
        return gifSize(head);
    case PictureFormat::Bmp:
        return bmpSize(head);
    case PictureFormat::Pcx:
        return pcxSize(head);
    case PictureFormat::Webp:
        return webpSize(head);
    case PictureFormat::Jxl:
        return jxlSize(head);
    case PictureFormat::Tiff:
        return tiffSize(device);
    case PictureFormat::Avif:
    case PictureFormat::Heif:
        return heifSize(device, maxFileBytes);
    case PictureFormat::Raw:
        return readRawSize(device, maxFileBytes);
    case PictureFormat::Unknown:
        break;
    }
    return {};
}
