/*
 * Encodes a QImage as a still AVIF through libavif. writeAvif creates an 8-bit, 4:4:4, full-range
 * image and describes its colours by the ICC profile, or else by sRGB code points. It attaches
 * Exif and XMP, converts the pixels to YUV with alpha ignored and encodes at one fixed quantizer
 * derived from quality. It then writes libavif's output buffer to the device in a single write and
 * succeeds only when the whole buffer was written.
 */
#include "image/io/AvifWriter.h"

#include <avif/avif.h>

#include <algorithm>
#include <memory>

namespace {

// A speed that keeps a 24-megapixel save within seconds and its file close to the slow settings'.
constexpr int kEncoderSpeed = 8;
constexpr int kEncoderThreads = 2;

struct ImageDeleter {
    void operator()(avifImage* image) const { avifImageDestroy(image); }
};
struct EncoderDeleter {
    void operator()(avifEncoder* encoder) const { avifEncoderDestroy(encoder); }
};
struct OutputCleanup {
    avifRWData& data;
    ~OutputCleanup() { avifRWDataFree(&data); }
};

int quantizerOf(int quality)
{
    const int q = std::clamp(quality, 0, 100);
    // The mapping runs linearly from best to worst, with rounding: with the worst quantizer at 63,
    // quality 90 gives (10 * 63 + 50) / 100 = 6, quality 100 gives 0 and quality 0 gives 63.
    return ((100 - q) * AVIF_QUANTIZER_WORST_QUALITY + 50) / 100;
}

void describeColours(avifImage& image, const AvifExtras& extras)
{
    if (!extras.iccProfile.isEmpty()) {
        avifImageSetProfileICC(&image, reinterpret_cast<const uint8_t*>(extras.iccProfile.constData()),
                               size_t(extras.iccProfile.size()));
        // A profile, when given, takes the place of the sRGB code points set below.
        return;
    }
    image.colorPrimaries = AVIF_COLOR_PRIMARIES_BT709;
    image.transferCharacteristics = AVIF_TRANSFER_CHARACTERISTICS_SRGB;
}

void attachMetadata(avifImage& image, const AvifExtras& extras)
{
    if (!extras.exif.isEmpty())
        avifImageSetMetadataExif(&image, reinterpret_cast<const uint8_t*>(extras.exif.constData()),
                                 size_t(extras.exif.size()));
    if (!extras.xmp.isEmpty())
        avifImageSetMetadataXMP(&image, reinterpret_cast<const uint8_t*>(extras.xmp.constData()),
                                size_t(extras.xmp.size()));
    // The saved picture is upright whatever the EXIF said.
    image.transformFlags = AVIF_TRANSFORM_NONE;
}

bool fillPlanes(avifImage& image, const QImage& source)
{
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, &image);
    rgb.format = AVIF_RGB_FORMAT_BGRA;
    rgb.depth = 8;
    rgb.ignoreAlpha = AVIF_TRUE;
    // The conversion takes the RGB image as const; the cast only satisfies the struct's non-const
    // pointer field.
    rgb.pixels = const_cast<uint8_t*>(source.constBits());
    rgb.rowBytes = uint32_t(source.bytesPerLine());
    return avifImageRGBToYUV(&image, &rgb) == AVIF_RESULT_OK;
}

} // namespace

bool writeAvif(const QImage& image, QIODevice& device, int quality, const AvifExtras& extras)
{
    const std::unique_ptr<avifImage, ImageDeleter> picture(
        avifImageCreate(uint32_t(image.width()), uint32_t(image.height()), 8, AVIF_PIXEL_FORMAT_YUV444));
    const std::unique_ptr<avifEncoder, EncoderDeleter> encoder(avifEncoderCreate());
    if (!picture || !encoder)
        return false;
    picture->yuvRange = AVIF_RANGE_FULL;
    picture->matrixCoefficients = AVIF_MATRIX_COEFFICIENTS_BT601;
    describeColours(*picture, extras);
    attachMetadata(*picture, extras);
    if (!fillPlanes(*picture, image))
        return false;
    encoder->speed = kEncoderSpeed;
    encoder->maxThreads = kEncoderThreads;
    // Setting the minimum and maximum to the same value pins every block to one quantizer.
    encoder->minQuantizer = encoder->maxQuantizer = quantizerOf(quality);
    avifRWData output = AVIF_DATA_EMPTY;
    // The cleanup holds a reference, so on every return it frees whatever buffer the encoder
    // filled.
    const OutputCleanup cleanup{output};
    if (avifEncoderWrite(encoder.get(), picture.get(), &output) != AVIF_RESULT_OK)
        return false;
    const auto size = qint64(output.size);
    return device.write(reinterpret_cast<const char*>(output.data), size) == size;
}
