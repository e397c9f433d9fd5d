#include "image/io/JxlAnimation.h"

#include "image/common/EncodedBytes.h"
#include "image/common/FailureReason.h"
#include "image/common/ImageLimits.h"
#include "image/io/JxlReader.h"
#include "image/io/RowPixels.h"

#include <jxl/decode.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr JxlPixelFormat kRgba8{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
constexpr int kPlayEvents = JXL_DEC_BASIC_INFO | JXL_DEC_FRAME | JXL_DEC_FULL_IMAGE;
// A day is the longest a frame is held: a forged duration cannot overflow the delay.
constexpr double kLongestMs = 24.0 * 60 * 60 * 1000;

bool damaged(QString* reason)
{
    return failWith(reason, "JPEG XL file is damaged or not a JPEG XL file");
}

// libjxl hands over the upright frame a run of pixels at a time, alpha straight.
void storeRun(void* opaque, size_t x, size_t y, size_t count, const void* pixels)
{
    auto* raster = static_cast<QImage*>(opaque);
    if (y >= size_t(raster->height()) || x > size_t(raster->width()) || count > size_t(raster->width()) - x)
        return;
    auto* row = reinterpret_cast<QRgb*>(raster->scanLine(int(y)));
    packRgbaOverWhite(static_cast<const uchar*>(pixels), row + x, qsizetype(count));
}

// Orientations 5 to 8 turn the stored picture a quarter: width and height swap.
QSize uprightSize(const JxlBasicInfo& info)
{
    if (info.orientation >= JXL_ORIENT_TRANSPOSE)
        return QSize(int(info.ysize), int(info.xsize));
    return QSize(int(info.xsize), int(info.ysize));
}

// A decoder given the whole file; the input is left open, so a cut file asks for more instead of
// failing inside libjxl, which would print its own message.
JxlDecoderPtr startDecoder(const QByteArray& bytes, int events)
{
    JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
    if (!decoder || JxlDecoderSubscribeEvents(decoder.get(), events) != JXL_DEC_SUCCESS
        || JxlDecoderSetUnpremultiplyAlpha(decoder.get(), JXL_TRUE) != JXL_DEC_SUCCESS
        || JxlDecoderSetInput(decoder.get(), reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()))
            != JXL_DEC_SUCCESS)
        return nullptr;
    return decoder;
}

bool readBasicInfo(JxlDecoder* decoder, JxlBasicInfo& info)
{
    return JxlDecoderProcessInput(decoder) == JXL_DEC_BASIC_INFO
        && JxlDecoderGetBasicInfo(decoder, &info) == JXL_DEC_SUCCESS;
}

bool readFileBytes(QIODevice& device, qint64 maxRasterBytes, QByteArray& bytes, QString* reason)
{
    if (!readEncodedBytes(device, encodedBytesLimit(maxRasterBytes), bytes, reason))
        return false;
    return isJxl(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()) || damaged(reason);
}

} // namespace

std::unique_ptr<JxlAnimation> JxlAnimation::open(QIODevice& device, qint64 maxRasterBytes, QString* reason)
{
    QByteArray bytes;
    if (!readFileBytes(device, maxRasterBytes, bytes, reason))
        return nullptr;
    JxlDecoderPtr decoder = startDecoder(bytes, kPlayEvents);
    JxlBasicInfo info;
    if (!decoder || !readBasicInfo(decoder.get(), info)) {
        damaged(reason);
        return nullptr;
    }
    if (!info.have_animation)
        return nullptr;
    const QSize canvas = uprightSize(info);
    if (!checkRasterSize(canvas.width(), canvas.height(), maxRasterBytes, reason))
        return nullptr;
    const Timing timing{info.animation.tps_numerator, info.animation.tps_denominator, int(info.animation.num_loops)};
    return std::unique_ptr<JxlAnimation>(
        new JxlAnimation(std::move(bytes), std::move(decoder), canvas, timing, maxRasterBytes));
}

bool JxlAnimation::holdsAnimation(QIODevice& device)
{
    // The header comes first: a file's start tells without reading it all.
    constexpr qint64 kHeadBytes = 64 * 1024;
    const QByteArray head = device.read(kHeadBytes);
    device.seek(0);
    if (!isJxl(reinterpret_cast<const uchar*>(head.constData()), head.size()))
        return false;
    const JxlDecoderPtr decoder = startDecoder(head, JXL_DEC_BASIC_INFO);
    JxlBasicInfo info;
    return decoder && readBasicInfo(decoder.get(), info) && info.have_animation;
}

// The decoder reads the bytes where they lie, so they travel with it.
JxlAnimation::JxlAnimation(QByteArray bytes, JxlDecoderPtr decoder, QSize canvas, Timing timing, qint64 maxRasterBytes)
    : bytes_(std::move(bytes))
    , decoder_(std::move(decoder))
    , canvas_(canvas)
    , timing_(timing)
    , maxRasterBytes_(maxRasterBytes)
{
}

int JxlAnimation::millisecondsOf(quint32 ticks) const
{
    if (timing_.ticksPerSecondNumerator == 0)
        return 0;
    const double ms = double(ticks) * 1000 * timing_.ticksPerSecondDenominator / timing_.ticksPerSecondNumerator;
    return int(std::nearbyint(std::min(ms, kLongestMs)));
}

bool JxlAnimation::next(QImage& frame, int& delayMs, QString* reason)
{
    if (reason)
        reason->clear();
    if (passEnded_)
        return false;
    if (!decoder_)
        return damaged(reason);
    QImage raster;
    int duration = 0;
    while (true) {
        switch (JxlDecoderProcessInput(decoder_.get())) {
        case JXL_DEC_BASIC_INFO:
            break;
        case JXL_DEC_FRAME: {
            JxlFrameHeader header;
            if (JxlDecoderGetFrameHeader(decoder_.get(), &header) != JXL_DEC_SUCCESS)
                return damaged(reason);
            duration = millisecondsOf(header.duration);
            break;
        }
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER:
            if (!allocateRaster(canvas_.width(), canvas_.height(), maxRasterBytes_, raster, reason))
                return false;
            if (JxlDecoderSetImageOutCallback(decoder_.get(), &kRgba8, storeRun, &raster) != JXL_DEC_SUCCESS)
                return damaged(reason);
            break;
        case JXL_DEC_FULL_IMAGE:
            frame = std::move(raster);
            delayMs = duration;
            return true;
        case JXL_DEC_SUCCESS:
            passEnded_ = true;
            return false;
        default:
            return damaged(reason);
        }
    }
}

// A decoder that has given its last frame starts again from its settings up.
void JxlAnimation::rewind()
{
    decoder_ = startDecoder(bytes_, kPlayEvents);
    passEnded_ = false;
}
