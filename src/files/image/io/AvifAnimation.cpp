/*
 * Plays an AVIF image sequence through libavif one frame at a time. open reads the file into
 * memory within a limit derived from maxRasterBytes, parses it, turns away files of fewer than two
 * images and canvases over the limit, and gives the bytes and the decoder to the object together.
 * next decodes the following image, checks it against the canvas fixed at open, converts it to an
 * opaque RGB32 raster and turns its duration into milliseconds. rewind resets the decoder so the
 * next call starts again from the first image.
 */
#include "image/io/AvifAnimation.h"

#include "image/common/EncodedBytes.h"
#include "image/common/FailureReason.h"
#include "image/common/ImageLimits.h"
#include "image/common/PictureFormat.h"
#include "image/io/OpaqueImage.h"

#include <avif/avif.h>

#include <algorithm>
#include <cmath>

namespace {

// Wraps libavif's text for the result through failWith and returns its result, so failure paths
// can return it directly.
bool failed(QString* reason, avifResult result)
{
    return failWith(
        reason,
        QStringLiteral("AVIF file could not be decoded: %1").arg(QString::fromLatin1(avifResultToString(result))));
}

struct DecoderDeleter {
    void operator()(avifDecoder* decoder) const { avifDecoderDestroy(decoder); }
};
using DecoderHandle = std::unique_ptr<avifDecoder, DecoderDeleter>;

// A parsed decoder over `bytes`, or null with the reason.
DecoderHandle parsedDecoder(const QByteArray& bytes, QString* reason)
{
    DecoderHandle decoder(avifDecoderCreate());
    if (!decoder) {
        failWith(reason, "Not enough memory");
        return nullptr;
    }
    // Decoding stays on one thread, and the Exif and XMP blocks are not read; nothing in this file
    // uses them.
    decoder->maxThreads = 1;
    decoder->ignoreXMP = AVIF_TRUE;
    decoder->ignoreExif = AVIF_TRUE;
    decoder->strictFlags = AVIF_STRICT_DISABLED;
    avifResult result = avifDecoderSetIOMemory(decoder.get(), reinterpret_cast<const uint8_t*>(bytes.constData()),
                                               size_t(bytes.size()));
    if (result == AVIF_RESULT_OK)
        result = avifDecoderParse(decoder.get());
    if (result != AVIF_RESULT_OK) {
        failed(reason, result);
        return nullptr;
    }
    return decoder;
}

bool convertToRaster(avifImage* image, QImage& raster, QString* reason, qint64 maxRasterBytes)
{
    // The raster is allocated first because the conversion writes straight into its bits, stepping
    // lines by the raster's own bytesPerLine.
    if (!allocateRaster(image->width, image->height, maxRasterBytes, raster, reason))
        return false;
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, image);
    rgb.format = AVIF_RGB_FORMAT_BGRA;
    rgb.depth = 8;
    rgb.alphaPremultiplied = AVIF_FALSE;
    rgb.pixels = raster.bits();
    rgb.rowBytes = uint32_t(raster.bytesPerLine());
    const avifResult result = avifImageYUVToRGB(image, &rgb);
    if (result != AVIF_RESULT_OK)
        return failed(reason, result);
    flattenOverWhite(raster);
    return true;
}

// A day is the longest a frame is held: a forged duration cannot overflow the delay.
int millisecondsOf(double seconds)
{
    constexpr double kLongestSeconds = 24 * 60 * 60;
    // The negated test also sends NaN to 0. For example, 0.0417 s gives 42 ms, and 100000 s is
    // held at 86400 s, giving 86400000 ms, well inside an int.
    if (!(seconds > 0))
        return 0;
    return int(std::nearbyint(std::min(seconds, kLongestSeconds) * 1000));
}

} // namespace

std::unique_ptr<AvifAnimation> AvifAnimation::open(QIODevice& device, qint64 maxRasterBytes, QString* reason)
{
    QByteArray bytes;
    if (!readEncodedBytes(device, encodedBytesLimit(maxRasterBytes), bytes, reason))
        return nullptr;
    DecoderHandle decoder = parsedDecoder(bytes, reason);
    // Fewer than two images returns null without writing reason; a failed parse has already
    // written it.
    if (!decoder || decoder->imageCount < 2)
        return nullptr;
    if (!checkRasterSize(decoder->image->width, decoder->image->height, maxRasterBytes, reason))
        return nullptr;
    // The constructor is private, so new is used; release hands the decoder to the object, whose
    // destructor frees it.
    return std::unique_ptr<AvifAnimation>(new AvifAnimation(std::move(bytes), decoder.release(), maxRasterBytes));
}

bool AvifAnimation::holdsAnimation(QIODevice& device)
{
    // A sequence names the "avis" brand in the file type box at the start.
    const bool sequence = device.read(kFormatHeadBytes).contains("avis");
    device.seek(0);
    if (!sequence)
        return false;
    QByteArray bytes;
    const bool read = readEncodedBytes(device, encodedBytesLimit(imageAllocationLimit()), bytes, nullptr);
    device.seek(0);
    if (!read)
        return false;
    const DecoderHandle decoder = parsedDecoder(bytes, nullptr);
    return decoder && decoder->imageCount >= 2;
}

// The decoder reads the bytes where they lie, so they travel with it.
AvifAnimation::AvifAnimation(QByteArray bytes, avifDecoder* decoder, qint64 maxRasterBytes)
    : bytes_(std::move(bytes))
    , decoder_(decoder)
    , canvas_(int(decoder->image->width), int(decoder->image->height))
    , maxRasterBytes_(maxRasterBytes)
{
}

AvifAnimation::~AvifAnimation()
{
    // bytes_ is a member and is destroyed only after this body, so the decoder is gone before the
    // buffer it reads is freed.
    avifDecoderDestroy(decoder_);
}

bool AvifAnimation::next(QImage& frame, int& delayMs, QString* reason)
{
    const avifResult result = avifDecoderNextImage(decoder_);
    if (result == AVIF_RESULT_NO_IMAGES_REMAINING) {
        // Clearing reason tells a finished pass from a broken frame, which returns false with a
        // reason set.
        if (reason)
            reason->clear();
        return false;
    }
    if (result != AVIF_RESULT_OK)
        return failed(reason, result);
    if (decoder_->image->width != uint32_t(canvas_.width()) || decoder_->image->height != uint32_t(canvas_.height()))
        return failWith(reason, "AVIF sequence changes its frame size");
    QImage raster;
    if (!convertToRaster(decoder_->image, raster, reason, maxRasterBytes_))
        return false;
    delayMs = millisecondsOf(decoder_->imageTiming.duration);
    frame = std::move(raster);
    return true;
}

void AvifAnimation::rewind()
{
    avifDecoderReset(decoder_);
}
