/*
 * Decodes the first image of an AVIF file through libavif into an upright, opaque RGB32 raster.
 * readAvif reads the whole file within a limit from maxRasterBytes, parses it, checks the picture
 * size before decoding and decodes one image. convertToRaster then either converts that image at 8
 * bits straight into the raster or, when the colour code points name PQ or HLG and there is no ICC
 * profile, converts it at 16 bits into a side buffer and tone-maps each row into the raster.
 * applyTransforms comes last, applying the container's rotation and mirror. bitmap is assigned
 * only after every step has succeeded.
 */
#include "image/io/AvifReader.h"

#include "image/color/HdrToneMap.h"
#include "image/common/EncodedBytes.h"
#include "image/common/FailureReason.h"
#include "image/common/ImageLimits.h"
#include "image/io/OpaqueImage.h"
#include "image/meta/ExifOrientation.h"

#include <avif/avif.h>

#include <memory>
#include <optional>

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
    // irot counts anticlockwise quarter turns; the & 3 keeps any angle inside the table, so an
    // angle of 5 reads index 1.
    return kByTurn[quarterTurnsAnticlockwise & 3];
}

// The rotation comes before the mirror, as the container orders them.
void applyTransforms(const avifImage& image, QImage& raster)
{
    if (image.transformFlags & AVIF_TRANSFORM_IROT)
        orientUpright(raster, orientationOfTurn(image.irot.angle));
    if (image.transformFlags & AVIF_TRANSFORM_IMIR) {
        // Mode 1 swaps left and right; any other mode flips top and bottom.
        const bool leftRight = image.imir.mode == 1;
        raster.mirror(leftRight, !leftRight);
    }
}

// BGRA in memory is a QRgb: the conversion writes straight into the raster.
avifRGBImage rasterRgb(const avifImage& image, QImage& raster)
{
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, &image);
    rgb.format = AVIF_RGB_FORMAT_BGRA;
    rgb.depth = 8;
    rgb.alphaPremultiplied = AVIF_FALSE;
    rgb.pixels = raster.bits();
    rgb.rowBytes = uint32_t(raster.bytesPerLine());
    return rgb;
}

struct RgbPixelsDeleter {
    void operator()(avifRGBImage* rgb) const { avifRGBImageFreePixels(rgb); }
};

// A PQ or HLG signal is converted at 16 bits, held beside the raster, then tone-mapped into it.
bool convertHdr(avifImage* image, QImage& raster, const HdrToneMap& toneMap, QString* reason, qint64 maxRasterBytes)
{
    // A 16-bit RGBA pixel takes 8 bytes, twice an RGB32 one, so the limit is asked about twice the
    // width; a 6000 by 4000 picture is checked as 12000 by 4000.
    if (!fitsImageAllocationLimit(qint64(image->width) * 2, image->height, maxRasterBytes))
        return failWith(reason, tooLargeReason(image->width, image->height, maxRasterBytes));
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, image);
    rgb.format = AVIF_RGB_FORMAT_RGBA;
    rgb.depth = 16;
    rgb.alphaPremultiplied = AVIF_FALSE;
    avifRGBImageAllocatePixels(&rgb);
    // The deleter frees only the pixel buffer, on every return below; rgb itself lives on the
    // stack.
    const std::unique_ptr<avifRGBImage, RgbPixelsDeleter> pixels(&rgb);
    if (!rgb.pixels)
        return failWith(reason, "Not enough memory");
    const avifResult result = avifImageYUVToRGB(image, &rgb);
    if (result != AVIF_RESULT_OK)
        return failed(reason, result);
    for (int y = 0; y < raster.height(); ++y) {
        // Rows are stepped by libavif's rowBytes, which need not match the raster's bytesPerLine.
        const auto* signal = reinterpret_cast<const quint16*>(rgb.pixels + size_t(y) * rgb.rowBytes);
        toneMap.mapRow(signal, reinterpret_cast<QRgb*>(raster.scanLine(y)), raster.width());
    }
    return true;
}

// The signal is PQ or HLG only by its code points: an ICC profile, when there is one, rules.
std::optional<HdrToneMap> toneMapOf(const avifImage& image)
{
    const std::optional<HdrTransfer> transfer = hdrTransferOfCicp(image.transferCharacteristics);
    if (image.icc.size > 0 || !transfer)
        return std::nullopt;
    // libavif fills eight floats: the x and y chromaticities of red, green, blue and the white
    // point, in that order.
    float p[8];
    avifColorPrimariesGetValues(image.colorPrimaries, p);
    return HdrToneMap(*transfer, {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]});
}

bool convertToRaster(avifImage* image, QImage& raster, QString* reason, qint64 maxRasterBytes)
{
    if (!allocateRaster(image->width, image->height, maxRasterBytes, raster, reason))
        return false;
    if (const std::optional<HdrToneMap> toneMap = toneMapOf(*image)) {
        if (!convertHdr(image, raster, *toneMap, reason, maxRasterBytes))
            return false;
    } else {
        avifRGBImage rgb = rasterRgb(*image, raster);
        const avifResult result = avifImageYUVToRGB(image, &rgb);
        if (result != AVIF_RESULT_OK)
            return failed(reason, result);
    }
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
    // A zero width or height skips this check, which leaves that file to the decoding steps below.
    if (width > 0 && height > 0 && !fitsImageAllocationLimit(width, height, maxRasterBytes))
        return failWith(reason, tooLargeReason(width, height, maxRasterBytes));
    // Only the first image is decoded, so a sequence yields just its first frame.
    result = avifDecoderNextImage(decoder.get());
    if (result != AVIF_RESULT_OK)
        return failed(reason, result);
    QImage raster;
    if (!convertToRaster(decoder->image, raster, reason, maxRasterBytes))
        return false;
    // The turn and the mirror act on the finished RGB32 raster, after the alpha has been
    // flattened.
    applyTransforms(*decoder->image, raster);
    bitmap = std::move(raster);
    return true;
}
