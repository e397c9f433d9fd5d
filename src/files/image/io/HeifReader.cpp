/*
 * Decodes a HEIF file through libheif. The whole file is read into memory under a cap, parsed in
 * place, and the primary picture's size is checked against the raster limit. Then either the
 * primary picture or a thumbnail chosen for `box` is decoded to interleaved 8-bit RGBA, and its
 * rows are packed into a new raster. Every libheif object is owned by a unique_ptr with a matching
 * deleter, and the caller's image is assigned only on success.
 */
#include "image/io/HeifReader.h"

#include "image/common/EncodedBytes.h"
#include "image/common/FailureReason.h"
#include "image/common/ImageLimits.h"
#include "image/common/PreviewFit.h"
#include "image/io/RowPixels.h"

#include <libheif/heif.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

struct ContextDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleDeleter {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageDeleter {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
struct OptionsDeleter {
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};

bool failed(QString* reason, const heif_error& error)
{
    // libheif's message is used when present, else a generic text.
    return failWith(reason,
                    QStringLiteral("HEIF file could not be decoded: %1")
                        .arg(QString::fromUtf8(error.message ? error.message : "unknown error")));
}

using HeifImage = std::unique_ptr<heif_image, ImageDeleter>;
using HeifHandle = std::unique_ptr<heif_image_handle, HandleDeleter>;

QSize sizeOf(const heif_image_handle* handle)
{
    return {heif_image_handle_get_width(handle), heif_image_handle_get_height(handle)};
}

// The smallest of the primary picture's thumbnails that serves it fitted into `box`; null if none.
HeifHandle servingThumbnail(heif_image_handle* primary, QSize box)
{
    const int count = heif_image_handle_get_number_of_thumbnails(primary);
    // An empty box, which the four-argument readHeif passes, always means the primary picture.
    if (box.isEmpty() || count <= 0)
        return nullptr;
    std::vector<heif_item_id> ids(static_cast<size_t>(count));
    const int listed = heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count);
    // Computed in qint64, since a product such as 65535 × 65535 overflows int.
    const auto area = [](QSize size) { return qint64(size.width()) * size.height(); };
    HeifHandle best;
    for (int i = 0; i < listed; ++i) {
        heif_image_handle* raw = nullptr;
        // A thumbnail that cannot be opened is skipped.
        if (heif_image_handle_get_thumbnail(primary, ids[size_t(i)], &raw).code != heif_error_Ok)
            continue;
        HeifHandle thumbnail(raw);
        const QSize size = sizeOf(thumbnail.get());
        // Of the thumbnails that serve the box, the one of least area wins.
        if (previewServes(size, sizeOf(primary), box) && (!best || area(size) < area(sizeOf(best.get()))))
            best = std::move(thumbnail);
    }
    return best;
}

HeifImage decodeRgba(heif_image_handle* handle, heif_error& error)
{
    const std::unique_ptr<heif_decoding_options, OptionsDeleter> options(heif_decoding_options_alloc());
    // Deeper samples are reduced to 8 bits, which packRows requires.
    options->convert_hdr_to_8bit = 1;
    heif_image* image = nullptr;
    error = heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get());
    // The image may be null; the caller checks both it and `error`.
    return HeifImage(image);
}

bool packRows(const heif_image* image, QImage& raster, QString* reason, qint64 maxRasterBytes)
{
    const int width = heif_image_get_width(image, heif_channel_interleaved);
    const int height = heif_image_get_height(image, heif_channel_interleaved);
    int stride = 0;
    const uint8_t* pixels = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    // Anything other than 8 bits per sample is refused.
    if (!pixels || heif_image_get_bits_per_pixel_range(image, heif_channel_interleaved) != 8)
        return failWith(reason, "HEIF picture could not be converted to 8-bit RGB");
    if (!allocateRaster(width, height, maxRasterBytes, raster, reason))
        return false;
    for (int y = 0; y < height; ++y)
        packRgbaOverWhite(pixels + qsizetype(stride) * y, reinterpret_cast<QRgb*>(raster.scanLine(y)), width);
    return true;
}

} // namespace

bool readHeif(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes)
{
    return readHeif(device, bitmap, reason, maxRasterBytes, QSize());
}

bool readHeif(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes, QSize box)
{
    QByteArray bytes;
    if (!readEncodedBytes(device, encodedBytesLimit(maxRasterBytes), bytes, reason))
        return false;
    const std::unique_ptr<heif_context, ContextDeleter> context(heif_context_alloc());
    if (!context)
        return failWith(reason, "Not enough memory");
    // Parsed without a copy, so `bytes` must outlive the context. Being declared first, it is
    // destroyed after it.
    heif_error error =
        heif_context_read_from_memory_without_copy(context.get(), bytes.constData(), size_t(bytes.size()), nullptr);
    if (error.code != heif_error_Ok)
        return failed(reason, error);
    heif_image_handle* rawHandle = nullptr;
    error = heif_context_get_primary_image_handle(context.get(), &rawHandle);
    // Wrapped before the error check, so any handle returned is released.
    const HeifHandle primary(rawHandle);
    if (error.code != heif_error_Ok)
        return failed(reason, error);
    const int width = heif_image_handle_get_width(primary.get());
    const int height = heif_image_handle_get_height(primary.get());
    // Checked on the primary's size even when a thumbnail is decoded. A zero side skips this
    // check, but packRows still limits the decoded size.
    if (width > 0 && height > 0 && !fitsImageAllocationLimit(width, height, maxRasterBytes))
        return failWith(reason, tooLargeReason(width, height, maxRasterBytes));
    const HeifHandle thumbnail = servingThumbnail(primary.get(), box);
    // `error` carries the decode's status out for the check below.
    const HeifImage image = decodeRgba(thumbnail ? thumbnail.get() : primary.get(), error);
    if (error.code != heif_error_Ok || !image)
        return failed(reason, error);
    QImage raster;
    if (!packRows(image.get(), raster, reason, maxRasterBytes))
        return false;
    bitmap = std::move(raster);
    return true;
}
