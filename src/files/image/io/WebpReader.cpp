/*
 * Reads a whole WebP file into memory within the byte limit and demuxes it for its format flags
 * and canvas size. An animated file takes its first composed frame from the animation decoder, and
 * a still file is decoded directly into a raster allocated up front. Either way, the raster is
 * then flattened over white and turned by the orientation in the file's EXIF chunk. The demuxer
 * stays alive until that lookup, because its chunks point into the same bytes. `bitmap` is
 * assigned only after every step succeeds.
 */
#include "image/io/WebpReader.h"

#include "image/common/EncodedBytes.h"
#include "image/common/FailureReason.h"
#include "image/common/ImageLimits.h"
#include "image/io/OpaqueImage.h"
#include "image/meta/ExifOrientation.h"

#include <QBuffer>

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>
#include <memory>

namespace {

// The deleters let unique_ptr release the libwebp objects on every early return.
struct DemuxDeleter {
    void operator()(WebPDemuxer* demuxer) const { WebPDemuxDelete(demuxer); }
};
struct AnimDecoderDeleter {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

const QByteArray kExifPrefix("Exif\0\0", 6);

bool damaged(QString* reason)
{
    return failWith(reason, "WebP file is damaged or not a WebP file");
}

// Some writers put the JPEG APP1 signature before the TIFF header the format asks for.
int exifChunkOrientation(const WebPDemuxer* demuxer)
{
    WebPChunkIterator chunk;
    // Chunk number 1 is the first EXIF chunk. A file without one counts as upright.
    if (!WebPDemuxGetChunk(demuxer, "EXIF", 1, &chunk))
        return kExifUpright;
    // The bytes are copied before the iterator is released.
    QByteArray exif(reinterpret_cast<const char*>(chunk.chunk.bytes), qsizetype(chunk.chunk.size));
    WebPDemuxReleaseChunkIterator(&chunk);
    if (exif.startsWith(kExifPrefix))
        exif.remove(0, kExifPrefix.size());
    QBuffer buffer(&exif);
    buffer.open(QIODevice::ReadOnly);
    // Once any prefix is removed, the buffer starts with the TIFF header. readExifOrientation
    // finds no JPEG start marker there and parses it as a TIFF at offset 0.
    return readExifOrientation(buffer);
}

bool decodeStill(const QByteArray& bytes, int width, int height, QImage& raster, QString* reason, qint64 maxRasterBytes)
{
    // Allocating first checks the canvas against the limit before any decoding work is done.
    if (!allocateRaster(width, height, maxRasterBytes, raster, reason))
        return false;
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return damaged(reason);
    // Straight BGRA is a QRgb in memory: the decoder writes straight into the raster.
    config.output.colorspace = MODE_BGRA;
    // The raster's own stride and total size are passed so libwebp can refuse a buffer too small
    // for the picture rather than write past it.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = raster.bits();
    config.output.u.RGBA.stride = int(raster.bytesPerLine());
    config.output.u.RGBA.size = size_t(raster.sizeInBytes());
    const VP8StatusCode status =
        WebPDecode(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), &config);
    // The buffer is freed before the status is examined, so a failed decode releases it too.
    WebPFreeDecBuffer(&config.output);
    // OK gives true; any other status yields whatever damaged returns.
    return status == VP8_STATUS_OK || damaged(reason);
}

// The first frame drawn on the canvas, as the animation shows it.
bool decodeFirstFrame(const WebPData& data, QImage& raster, QString* reason, qint64 maxRasterBytes)
{
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return damaged(reason);
    options.color_mode = MODE_BGRA;
    options.use_threads = 0;
    WebPAnimInfo info;
    // The unique_ptr frees the decoder on each return, after the canvas has been copied out of it.
    const std::unique_ptr<WebPAnimDecoder, AnimDecoderDeleter> decoder(WebPAnimDecoderNew(&data, &options));
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info))
        return damaged(reason);
    // The size comes from the animation info, not the demuxer's canvas fields, so the copy below
    // matches the decoder's canvas.
    if (!allocateRaster(info.canvas_width, info.canvas_height, maxRasterBytes, raster, reason))
        return false;
    uint8_t* canvas = nullptr;
    int timestamp = 0;
    // Only one frame is drawn; its canvas belongs to the decoder and is gone once the decoder is
    // deleted.
    if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp))
        return damaged(reason);
    const size_t rowBytes = size_t(info.canvas_width) * 4;
    for (int y = 0; y < raster.height(); ++y)
        std::memcpy(raster.scanLine(y), canvas + rowBytes * size_t(y), rowBytes);
    return true;
}

} // namespace

bool readWebp(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes)
{
    QByteArray bytes;
    if (!readEncodedBytes(device, encodedBytesLimit(maxRasterBytes), bytes, reason))
        return false;
    const WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
    const std::unique_ptr<WebPDemuxer, DemuxDeleter> demuxer(WebPDemux(&data));
    if (!demuxer)
        return damaged(reason);
    const uint32_t flags = WebPDemuxGetI(demuxer.get(), WEBP_FF_FORMAT_FLAGS);
    const int width = int(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_WIDTH));
    const int height = int(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_HEIGHT));
    QImage raster;
    // For animated files the width and height read above are not used.
    const bool decoded = (flags & ANIMATION_FLAG) ? decodeFirstFrame(data, raster, reason, maxRasterBytes)
                                                  : decodeStill(bytes, width, height, raster, reason, maxRasterBytes);
    if (!decoded)
        return false;
    // Alpha is composited before the turn.
    flattenOverWhite(raster);
    orientUpright(raster, exifChunkOrientation(demuxer.get()));
    bitmap = std::move(raster);
    return true;
}
