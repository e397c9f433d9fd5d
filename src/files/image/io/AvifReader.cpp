#include "image/io/AvifReader.h"

#include "image/common/EncodedBytes.h"
#include "image/common/FailureReason.h"
#include "image/common/ImageLimits.h"
#include "image/io/OpaqueImage.h"
#include "image/meta/ExifOrientation.h"

#include <avif/avif.h>

#include <memory>

namespace {

struct DecoderDeleter {
    void operator()(avifDecoder* decoder) const { avifDecoderDestroy(decoder); }
};

bool failed(QString* reason, avifResult result)
{
    return failWith(
        reason,
        QStringLiteral("AVIF file could not be decoded: %1").arg(QString::fromLatin1(avifResultToString(result))));
}

// The stored picture turned anticlockwise by quarter turns, as EXIF names the turn back.
int orientationOfTurn(int quarterTurnsAnticlockwise)
{
    constexpr int kByTurn[4] = {kExifUpright, 8, 3, 6};
    return kByTurn[quarterTurnsAnticlockwise & 3];
}

// The rotation comes before the mirror, as the container orders them.
void applyTransforms(const avifImage& image, QImage& raster)
{
    if (image.transformFlags & AVIF_TRANSFORM_IROT)
        orientUpright(raster, orientationOfTurn(image.irot.angle));
    if (image.transformFlags & AVIF_TRANSFORM_IMIR) {
        const bool leftRight = image.imir.mode == 1;
        raster.mirror(leftRight, !leftRight);
    }
}

bool convertToRaster(avifImage* image, QImage& raster, QString* reason, qint64 maxRasterBytes)
{
    if (!allocateRaster(image->width, image->height, maxRasterBytes, raster, reason))
        return false;
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, image);
    // Straight 8-bit BGRA is a QRgb in memory: the conversion writes straight into the raster.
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

} // namespace

bool readAvif(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes)
{
    QByteArray bytes;
    if (!readEncodedBytes(device, encodedBytesLimit(maxRasterBytes), bytes, reason))
        return false;
    const std::unique_ptr<avifDecoder, DecoderDeleter> decoder(avifDecoderCreate());
    if (!decoder)
        return failWith(reason, "Not enough memory");
    decoder->maxThreads = 1;
    decoder->ignoreXMP = AVIF_TRUE;
    // Files of early encoders lack properties the strict reading insists on; their pictures are fine.
    decoder->strictFlags = AVIF_STRICT_DISABLED;
    avifResult result = avifDecoderSetIOMemory(decoder.get(), reinterpret_cast<const uint8_t*>(bytes.constData()),
                                               size_t(bytes.size()));
    if (result == AVIF_RESULT_OK)
        result = avifDecoderParse(decoder.get());
    if (result != AVIF_RESULT_OK)
        return failed(reason, result);
    const qint64 width = decoder->image->width;
    const qint64 height = decoder->image->height;
    if (width > 0 && height > 0 && !fitsImageAllocationLimit(width, height, maxRasterBytes))
        return failWith(reason, tooLargeReason(width, height, maxRasterBytes));
    result = avifDecoderNextImage(decoder.get());
    if (result != AVIF_RESULT_OK)
        return failed(reason, result);
    QImage raster;
    if (!convertToRaster(decoder->image, raster, reason, maxRasterBytes))
        return false;
    applyTransforms(*decoder->image, raster);
    bitmap = std::move(raster);
    return true;
}
