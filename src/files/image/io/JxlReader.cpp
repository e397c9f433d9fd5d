#include "image/io/JxlReader.h"

#include "image/common/EncodedBytes.h"
#include "image/common/FailureReason.h"
#include "image/common/ImageLimits.h"
#include "image/io/RowPixels.h"

#include <jxl/decode.h>
#include <jxl/decode_cxx.h>

#include <utility>

namespace {

constexpr JxlPixelFormat kRgba8{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};

bool damaged(QString* reason)
{
    return failWith(reason, "JPEG XL file is damaged or not a JPEG XL file");
}

// Orientations 5 to 8 turn the stored picture a quarter: width and height swap.
std::pair<qint64, qint64> uprightSize(const JxlBasicInfo& info)
{
    if (info.orientation >= JXL_ORIENT_TRANSPOSE)
        return {info.ysize, info.xsize};
    return {info.xsize, info.ysize};
}

// libjxl hands over the upright picture a run of pixels at a time.
void storeRun(void* opaque, size_t x, size_t y, size_t count, const void* pixels)
{
    auto* raster = static_cast<QImage*>(opaque);
    if (y >= size_t(raster->height()) || x > size_t(raster->width()) || count > size_t(raster->width()) - x)
        return;
    auto* row = reinterpret_cast<QRgb*>(raster->scanLine(int(y)));
    packRgbaOverWhite(static_cast<const uchar*>(pixels), row + x, qsizetype(count));
}

bool prepareRaster(JxlDecoder* decoder, QImage& raster, QString* reason, qint64 maxRasterBytes)
{
    JxlBasicInfo info;
    if (JxlDecoderGetBasicInfo(decoder, &info) != JXL_DEC_SUCCESS)
        return damaged(reason);
    const auto [width, height] = uprightSize(info);
    return allocateRaster(width, height, maxRasterBytes, raster, reason);
}

} // namespace

bool isJxl(const uchar* data, qint64 size)
{
    const JxlSignature signature = JxlSignatureCheck(data, size_t(size));
    return signature == JXL_SIG_CODESTREAM || signature == JXL_SIG_CONTAINER;
}

bool readJxl(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes)
{
    QByteArray bytes;
    if (!readEncodedBytes(device, encodedBytesLimit(maxRasterBytes), bytes, reason))
        return false;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    if (!isJxl(data, bytes.size()))
        return damaged(reason);
    const JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
    if (!decoder)
        return failWith(reason, "Not enough memory");
    // The input is left open: a cut file then asks for more instead of failing inside libjxl, which
    // would print its own message.
    if (JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS
        || JxlDecoderSetInput(decoder.get(), data, size_t(bytes.size())) != JXL_DEC_SUCCESS)
        return damaged(reason);
    QImage raster;
    while (true) {
        switch (JxlDecoderProcessInput(decoder.get())) {
        case JXL_DEC_BASIC_INFO:
            if (!prepareRaster(decoder.get(), raster, reason, maxRasterBytes))
                return false;
            break;
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER:
            if (raster.isNull()
                || JxlDecoderSetImageOutCallback(decoder.get(), &kRgba8, storeRun, &raster) != JXL_DEC_SUCCESS)
                return damaged(reason);
            break;
        case JXL_DEC_FULL_IMAGE:
            bitmap = std::move(raster);
            return true;
        default:
            return damaged(reason);
        }
    }
}
