/*
 * Decodes an animated WebP frame by frame, bounded by a raster byte limit. open accepts only a
 * file whose VP8X header sets the animation flag and whose demuxer counts at least two frames;
 * otherwise it returns null and the caller keeps the still path. The whole file is read into
 * memory within the limit derived from maxRasterBytes. The bytes are moved into the object because
 * libwebp's animation decoder reads them in place. next copies each composed canvas into a fresh
 * raster and turns timestamps into delays; rewind resets both the decoder and the timestamp.
 */
#include "image/io/WebpAnimation.h"

#include "image/common/EncodedBytes.h"
#include "image/common/FailureReason.h"
#include "image/common/ImageLimits.h"
#include "image/io/OpaqueImage.h"

#include <webp/demux.h>

#include <cstring>

namespace {

// The extended header's flags: "RIFF", size, "WEBP", "VP8X", chunk size, then the flags byte.
constexpr qint64 kFlagsOffset = 20;
constexpr uchar kAnimationFlag = 0x02;

bool damaged(QString* reason)
{
    return failWith(reason, "WebP file is damaged or not a WebP file");
}

bool hasAnimationFlag(QIODevice& device)
{
    // Reads the first 21 bytes (offset 20 plus the flags byte). The chunk id at bytes 12..15 must
    // be "VP8X", because only the extended format carries flags; a simple lossy file has "VP8 "
    // there and gives false. The seek back to 0 lets the full read that follows start at the
    // file's beginning.
    const QByteArray head = device.read(kFlagsOffset + 1);
    device.seek(0);
    return head.size() == kFlagsOffset + 1 && head.mid(12, 4) == "VP8X" && (uchar(head[kFlagsOffset]) & kAnimationFlag);
}

WebPData dataOf(const QByteArray& bytes)
{
    return {reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
}

int frameCount(const QByteArray& bytes)
{
    const WebPData data = dataOf(bytes);
    WebPDemuxer* demuxer = WebPDemux(&data);
    if (!demuxer)
        return 0;
    const int frames = int(WebPDemuxGetI(demuxer, WEBP_FF_FRAME_COUNT));
    WebPDemuxDelete(demuxer);
    return frames;
}

} // namespace

std::unique_ptr<WebpAnimation> WebpAnimation::open(QIODevice& device, qint64 maxRasterBytes, QString* reason)
{
    if (!hasAnimationFlag(device))
        return nullptr;
    QByteArray bytes;
    if (!readEncodedBytes(device, encodedBytesLimit(maxRasterBytes), bytes, reason))
        return nullptr;
    // A file that sets the animation flag but holds one frame is left to the still reader; no
    // reason is written here.
    if (frameCount(bytes) < 2)
        return nullptr;
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) {
        damaged(reason);
        return nullptr;
    }
    // Single-threaded BGRA output, the same settings the still reader uses for its first frame.
    options.color_mode = MODE_BGRA;
    options.use_threads = 0;
    const WebPData data = dataOf(bytes);
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder, &info)) {
        WebPAnimDecoderDelete(decoder);
        damaged(reason);
        return nullptr;
    }
    // The canvas is checked against the limit before any frame is decoded, so an oversized
    // animation fails at open rather than on the first next.
    if (!checkRasterSize(info.canvas_width, info.canvas_height, maxRasterBytes, reason)) {
        WebPAnimDecoderDelete(decoder);
        return nullptr;
    }
    return std::unique_ptr<WebpAnimation>(new WebpAnimation(std::move(bytes), decoder,
                                                            QSize(int(info.canvas_width), int(info.canvas_height)),
                                                            int(info.loop_count), maxRasterBytes));
}

bool WebpAnimation::holdsAnimation(QIODevice& device)
{
    if (!hasAnimationFlag(device))
        return false;
    QByteArray bytes;
    // No caller limit exists here, so the general allocation limit bounds the read. A failed read
    // gives false with no reason.
    const bool read = readEncodedBytes(device, encodedBytesLimit(imageAllocationLimit()), bytes, nullptr);
    device.seek(0);
    return read && frameCount(bytes) >= 2;
}

// The decoder reads the bytes where they lie, so they travel with it.
WebpAnimation::WebpAnimation(QByteArray bytes, WebPAnimDecoder* decoder, QSize canvas, int loopCount,
                             qint64 maxRasterBytes)
    : bytes_(std::move(bytes))
    , decoder_(decoder)
    , canvas_(canvas)
    , loopCount_(loopCount)
    , maxRasterBytes_(maxRasterBytes)
{
}

WebpAnimation::~WebpAnimation()
{
    WebPAnimDecoderDelete(decoder_);
}

bool WebpAnimation::next(QImage& frame, int& delayMs, QString* reason)
{
    // The end of the frames is reported as false with an empty reason, which tells the caller it
    // is the end and not a failure.
    if (!WebPAnimDecoderHasMoreFrames(decoder_)) {
        if (reason)
            reason->clear();
        return false;
    }
    uint8_t* canvas = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder_, &canvas, &timestamp))
        return damaged(reason);
    QImage raster;
    // The decoder owns its canvas and overwrites it on the next call, so each frame gets its own
    // raster. The canvas rows are copied at its tight stride of width × 4 bytes.
    if (!allocateRaster(canvas_.width(), canvas_.height(), maxRasterBytes_, raster, reason))
        return false;
    const size_t rowBytes = size_t(canvas_.width()) * 4;
    for (int y = 0; y < raster.height(); ++y)
        std::memcpy(raster.scanLine(y), canvas + rowBytes * size_t(y), rowBytes);
    flattenOverWhite(raster);
    // The decoder's timestamps accumulate. Frames stamped 100 and 250 give delays of 100 − 0 = 100
    // ms and 250 − 100 = 150 ms.
    delayMs = timestamp - lastTimestamp_;
    lastTimestamp_ = timestamp;
    frame = std::move(raster);
    return true;
}

void WebpAnimation::rewind()
{
    // Zeroing the last timestamp makes the first delay after a rewind measure from 0 again, as it
    // did on the first pass.
    WebPAnimDecoderReset(decoder_);
    lastTimestamp_ = 0;
}
