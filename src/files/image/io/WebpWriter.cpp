/*
 * Encodes an opaque picture into an in-memory WebP writer, then copies the result to the device in
 * one write. PictureCleanup frees the picture and the writer on every return after both are
 * initialised. configure maps quality 100 and above to lossless level 6, and clamps other values
 * into lossy 0..99.
 */
#include "image/io/WebpWriter.h"

#include <webp/encode.h>

#include <algorithm>

namespace {

constexpr int kLosslessQuality = 100;

struct PictureCleanup {
    WebPPicture& picture;
    WebPMemoryWriter& writer;
    ~PictureCleanup()
    {
        WebPPictureFree(&picture);
        WebPMemoryWriterClear(&writer);
    }
};

bool configure(WebPConfig& config, int quality)
{
    if (!WebPConfigInit(&config))
        return false;
    if (quality >= kLosslessQuality) {
        // Level 6 of 9: close to the smallest file at a fraction of the slowest search.
        return WebPConfigLosslessPreset(&config, 6) && WebPValidateConfig(&config);
    }
    config.quality = float(std::clamp(quality, 0, kLosslessQuality - 1));
    return WebPValidateConfig(&config);
}

} // namespace

bool writeWebp(const QImage& image, QIODevice& device, int quality)
{
    WebPConfig config;
    WebPPicture picture;
    WebPMemoryWriter writer;
    if (!WebPPictureInit(&picture))
        return false;
    WebPMemoryWriterInit(&writer);
    // Built only after both structures are initialised, so the cleanup never frees uninitialised
    // ones.
    const PictureCleanup cleanup{picture, writer};
    if (!configure(config, quality))
        return false;
    // Lossless encoding works on ARGB pixels, and lossy encoding on the picture's YUV form.
    picture.use_argb = config.lossless;
    picture.width = image.width();
    picture.height = image.height();
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    // The raster's pixels are B, G, R and an unused byte in memory.
    if (!WebPPictureImportBGRX(&picture, image.constBits(), int(image.bytesPerLine()))
        || !WebPEncode(&config, &picture))
        return false;
    const auto size = qint64(writer.size);
    // True only when every encoded byte reaches the device.
    return device.write(reinterpret_cast<const char*>(writer.mem), size) == size;
}
