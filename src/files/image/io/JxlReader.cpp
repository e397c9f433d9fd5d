/*
 * Decodes a whole JPEG XL file held in memory into an opaque, upright RGB32 raster by driving
 * libjxl's event loop. readJxl hands the bytes to the decoder, and each event fills one part of a
 * JxlPicture that the helpers and run callbacks share. Basic info sizes the raster and finds any
 * black channel, and the colour encoding picks a tone map or a CMYK conversion. The request for an
 * output buffer then installs one of four run callbacks, which write rows as libjxl delivers them
 * and composite over white as they go. CMYK inks instead wait in the raster until the full image
 * and its black buffer are complete, and the loop returns at the first full image.
 */
#include "image/io/JxlReader.h"

#include "image/color/CmykConversion.h"
#include "image/color/EmbeddedProfile.h"
#include "image/color/HdrToneMap.h"
#include "image/common/EncodedBytes.h"
#include "image/common/FailureReason.h"
#include "image/common/ImageLimits.h"
#include "image/io/OverWhite.h"
#include "image/io/RowPixels.h"

#include <jxl/decode.h>
#include <jxl/decode_cxx.h>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Interleaved RGBA in native byte order: 16 bits feed the HDR and premultiplied paths, 8 bits the
// plain and CMYK ones; the one-channel format carries the black extra channel.
constexpr JxlPixelFormat kRgba8{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
constexpr JxlPixelFormat kRgba16{4, JXL_TYPE_UINT16, JXL_NATIVE_ENDIAN, 0};
constexpr JxlPixelFormat kOneChannel8{1, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};

// Returns failWith's result, so callers can hand it straight back as their own return value.
bool damaged(QString* reason)
{
    return failWith(reason, "JPEG XL file is damaged or not a JPEG XL file");
}

// The raster and what the file's header says about turning its pixels into it: a PQ or HLG
// signal is tone-mapped; a CMYK picture gets its black from an extra channel and is converted
// through its profile once all of it is there.
struct JxlPicture {
    // Sized upright by prepareRaster; in the CMYK path it holds cyan, magenta, yellow and alpha
    // until convertInkToRgb rewrites it.
    QImage raster;
    std::optional<HdrToneMap> toneMap;
    std::optional<CmykConversion> cmyk;
    bool premultiplied = false;
    // Index of the first extra channel of type black, or -1; a non-negative value sends
    // prepareColour down the CMYK path.
    int blackChannel = -1;
    // One byte per raster pixel, row by row, which libjxl fills through the buffer setBlackBuffer
    // registers.
    std::vector<uchar> black;
};

// Orientations 5 to 8 turn the stored picture a quarter: width and height swap.
std::pair<qint64, qint64> uprightSize(const JxlBasicInfo& info)
{
    // For example, a stored 4000×3000 picture with orientation 6 is handed over as 3000×4000.
    if (info.orientation >= JXL_ORIENT_TRANSPOSE)
        return {info.ysize, info.xsize};
    return {info.xsize, info.ysize};
}

QRgb* runStart(QImage& raster, size_t x, size_t y, size_t count)
{
    // The width is checked against x before subtracting, so the subtraction cannot wrap; with
    // width 100 and x 90, a count of 10 passes and 11 gives null.
    if (y >= size_t(raster.height()) || x > size_t(raster.width()) || count > size_t(raster.width()) - x)
        return nullptr;
    return reinterpret_cast<QRgb*>(raster.scanLine(int(y))) + x;
}

void flattenRunOverWhite(QRgb* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const QRgb p = pixels[i];
        pixels[i] = rgbOverWhite(uint(qRed(p)), uint(qGreen(p)), uint(qBlue(p)), uint(qAlpha(p)));
    }
}

// libjxl hands over the upright picture a run of pixels at a time.
void storeRun(void* opaque, size_t x, size_t y, size_t count, const void* pixels)
{
    // A run that would fall outside the raster is dropped instead of written.
    if (QRgb* out = runStart(static_cast<JxlPicture*>(opaque)->raster, x, y, count))
        packRgbaOverWhite(static_cast<const uchar*>(pixels), out, qsizetype(count));
}

// Premultiplied colours over white: colour + white · (1 - alpha), the straight colour never
// formed. At 16 bits, so the rounding is once, to 8 bits: (c + 65535 - a) / 257.
void storePremultipliedRun(void* opaque, size_t x, size_t y, size_t count, const void* pixels)
{
    QRgb* out = runStart(static_cast<JxlPicture*>(opaque)->raster, x, y, count);
    const auto* rgba = static_cast<const quint16*>(pixels);
    for (size_t i = 0; out && i < count; ++i, rgba += 4) {
        // Alpha is clamped to 65535 so white cannot wrap. For alpha 32768 and colour 16384: white
        // is 32767, the sum 49151 plus 128 gives 49279, and 49279 / 257 rounds down to 191.
        const uint white = 65535u - std::min<uint>(rgba[3], 65535u);
        // Clamping the sum keeps a colour brighter than its alpha allows at 255.
        const auto channel = [white](uint colour) { return int((std::min(colour + white, 65535u) + 128) / 257); };
        out[i] = qRgb(channel(rgba[0]), channel(rgba[1]), channel(rgba[2]));
    }
}

void storeHdrRun(void* opaque, size_t x, size_t y, size_t count, const void* pixels)
{
    auto* picture = static_cast<JxlPicture*>(opaque);
    QRgb* out = runStart(picture->raster, x, y, count);
    if (!out)
        return;
    // The tone map writes each pixel with its alpha in the top byte, which flattenRunOverWhite
    // then composites over white.
    picture->toneMap->mapRow(static_cast<const quint16*>(pixels), out, qsizetype(count));
    flattenRunOverWhite(out, count);
}

// Cyan, magenta, yellow and alpha kept as they come until the black channel is there too.
void storeInkRun(void* opaque, size_t x, size_t y, size_t count, const void* pixels)
{
    QRgb* out = runStart(static_cast<JxlPicture*>(opaque)->raster, x, y, count);
    const auto* ink = static_cast<const uchar*>(pixels);
    for (size_t i = 0; out && i < count; ++i, ink += 4)
        out[i] = qRgba(ink[0], ink[1], ink[2], ink[3]);
}

// JPEG XL stores every ink as 1 for none and 0 for full, as Adobe's inverted CMYK does.
void convertInkToRgb(JxlPicture& picture)
{
    // Runs only after the full image, when the raster holds the inks and `black` holds one byte
    // per pixel.
    QImage& raster = picture.raster;
    const qsizetype width = raster.width();
    std::vector<uchar> cmyk(static_cast<size_t>(width) * 4);
    std::vector<uchar> alpha(static_cast<size_t>(width));
    for (int y = 0; y < raster.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(raster.scanLine(y));
        // The black buffer has the raster's width and height, which setBlackBuffer checked, so row
        // y starts at y · width.
        const uchar* black = picture.black.data() + y * width;
        for (qsizetype x = 0; x < width; ++x) {
            const QRgb p = row[x];
            const size_t at = size_t(x) * 4;
            cmyk[at] = uchar(qRed(p));
            cmyk[at + 1] = uchar(qGreen(p));
            cmyk[at + 2] = uchar(qBlue(p));
            cmyk[at + 3] = black[x];
            alpha[size_t(x)] = uchar(qAlpha(p));
        }
        // convertRow writes RGB back into the same row, which is why the alpha was saved aside
        // first.
        picture.cmyk->convertRow(cmyk.data(), row, width);
        for (qsizetype x = 0; x < width; ++x)
            row[x] = rgbOverWhite(uint(qRed(row[x])), uint(qGreen(row[x])), uint(qBlue(row[x])), alpha[size_t(x)]);
    }
}

int blackChannelOf(const JxlDecoder* decoder, const JxlBasicInfo& info)
{
    // Channels whose info cannot be read are skipped, not treated as errors.
    for (uint32_t index = 0; index < info.num_extra_channels; ++index) {
        JxlExtraChannelInfo channel;
        if (JxlDecoderGetExtraChannelInfo(decoder, index, &channel) == JXL_DEC_SUCCESS
            && channel.type == JXL_CHANNEL_BLACK)
            return int(index);
    }
    return -1;
}

bool prepareRaster(JxlDecoder* decoder, JxlPicture& picture, QString* reason, qint64 maxRasterBytes)
{
    JxlBasicInfo info;
    if (JxlDecoderGetBasicInfo(decoder, &info) != JXL_DEC_SUCCESS)
        return damaged(reason);
    // A premultiplied flag without any alpha bits is ignored.
    picture.premultiplied = info.alpha_bits > 0 && info.alpha_premultiplied;
    picture.blackChannel = blackChannelOf(decoder, info);
    // The raster takes the upright size, because the run callbacks receive pixels already turned.
    const auto [width, height] = uprightSize(info);
    return allocateRaster(width, height, maxRasterBytes, picture.raster, reason);
}

// The named primaries and white points stand for their numbers, which are then not filled in.
Chromaticities chromaticitiesOf(const JxlColorEncoding& encoding)
{
    Chromaticities c{encoding.primaries_red_xy[0],   encoding.primaries_red_xy[1],  encoding.primaries_green_xy[0],
                     encoding.primaries_green_xy[1], encoding.primaries_blue_xy[0], encoding.primaries_blue_xy[1],
                     encoding.white_point_xy[0],     encoding.white_point_xy[1]};
    // A named set of primaries or a named white point replaces the unfilled numbers with its
    // standard coordinates; a custom set keeps those the file gives.
    if (encoding.primaries == JXL_PRIMARIES_SRGB)
        std::tie(c.redX, c.redY, c.greenX, c.greenY, c.blueX, c.blueY) = std::tuple(0.64, 0.33, 0.30, 0.60, 0.15, 0.06);
    else if (encoding.primaries == JXL_PRIMARIES_2100)
        std::tie(c.redX, c.redY, c.greenX, c.greenY, c.blueX, c.blueY) =
            std::tuple(0.708, 0.292, 0.170, 0.797, 0.131, 0.046);
    else if (encoding.primaries == JXL_PRIMARIES_P3)
        std::tie(c.redX, c.redY, c.greenX, c.greenY, c.blueX, c.blueY) =
            std::tuple(0.680, 0.320, 0.265, 0.690, 0.150, 0.060);
    if (encoding.white_point == JXL_WHITE_POINT_D65)
        std::tie(c.whiteX, c.whiteY) = std::tuple(0.3127, 0.3290);
    else if (encoding.white_point == JXL_WHITE_POINT_DCI)
        std::tie(c.whiteX, c.whiteY) = std::tuple(0.314, 0.351);
    else if (encoding.white_point == JXL_WHITE_POINT_E)
        std::tie(c.whiteX, c.whiteY) = std::tuple(1.0 / 3.0, 1.0 / 3.0);
    return c;
}

std::optional<HdrToneMap> toneMapOf(const JxlDecoder* decoder)
{
    JxlColorEncoding encoding;
    // Only an RGB encoding can be tone-mapped; a greyscale picture, or an encoding libjxl cannot
    // describe, takes the 8-bit path.
    if (JxlDecoderGetColorAsEncodedProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &encoding)
            != JXL_DEC_SUCCESS
        || encoding.color_space != JXL_COLOR_SPACE_RGB)
        return std::nullopt;
    // libjxl's transfer-function values are the CICP codes, so the number can be passed on as it
    // is; a transfer that is neither PQ nor HLG gives no tone map.
    const std::optional<HdrTransfer> transfer = hdrTransferOfCicp(int(encoding.transfer_function));
    if (!transfer)
        return std::nullopt;
    return HdrToneMap(*transfer, chromaticitiesOf(encoding));
}

QByteArray iccProfileOf(const JxlDecoder* decoder)
{
    size_t size = 0;
    // An empty array results when the size cannot be read, is zero, exceeds kMaxProfileBytes, or
    // the copy fails.
    if (JxlDecoderGetICCProfileSize(decoder, &kRgba8, JXL_COLOR_PROFILE_TARGET_ORIGINAL, &size) != JXL_DEC_SUCCESS
        || size == 0 || size > size_t(kMaxProfileBytes))
        return {};
    QByteArray profile(qsizetype(size), Qt::Uninitialized);
    if (JxlDecoderGetColorAsICCProfile(decoder, &kRgba8, JXL_COLOR_PROFILE_TARGET_ORIGINAL,
                                       reinterpret_cast<uint8_t*>(profile.data()), size)
        != JXL_DEC_SUCCESS)
        return {};
    return profile;
}

bool prepareColour(const JxlDecoder* decoder, JxlPicture& picture, QString* reason)
{
    // Without a black channel the picture is RGB or grey, and the only choice left is whether to
    // tone-map it.
    if (picture.blackChannel < 0) {
        picture.toneMap = toneMapOf(decoder);
        return true;
    }
    // An empty profile from iccProfileOf still reaches CmykConversion::make; the code treats an
    // empty result from make as a picture it cannot convert.
    picture.cmyk = CmykConversion::make(iccProfileOf(decoder), true);
    return picture.cmyk || failWith(reason, "CMYK JPEG XL without a CMYK colour profile is not supported");
}

bool setBlackBuffer(JxlDecoder* decoder, JxlPicture& picture)
{
    const auto index = uint32_t(picture.blackChannel);
    size_t size = 0;
    // libjxl's buffer must match the raster pixel for pixel, or convertInkToRgb would read the
    // wrong bytes; any mismatch fails the decode.
    if (JxlDecoderExtraChannelBufferSize(decoder, &kOneChannel8, &size, index) != JXL_DEC_SUCCESS
        || size != size_t(picture.raster.width()) * size_t(picture.raster.height()))
        return false;
    picture.black.resize(size);
    return JxlDecoderSetExtraChannelBuffer(decoder, &kOneChannel8, picture.black.data(), size, index)
        == JXL_DEC_SUCCESS;
}

bool setOutput(JxlDecoder* decoder, JxlPicture& picture)
{
    // The raster is null if basic info never arrived or allocation failed.
    if (picture.raster.isNull())
        return false;
    // The checks run in order: CMYK first, then tone mapping, then premultiplied alpha, then the
    // plain 8-bit path.
    if (picture.cmyk)
        return setBlackBuffer(decoder, picture)
            && JxlDecoderSetImageOutCallback(decoder, &kRgba8, storeInkRun, &picture) == JXL_DEC_SUCCESS;
    if (picture.toneMap)
        return JxlDecoderSetImageOutCallback(decoder, &kRgba16, storeHdrRun, &picture) == JXL_DEC_SUCCESS;
    if (picture.premultiplied)
        return JxlDecoderSetImageOutCallback(decoder, &kRgba16, storePremultipliedRun, &picture) == JXL_DEC_SUCCESS;
    return JxlDecoderSetImageOutCallback(decoder, &kRgba8, storeRun, &picture) == JXL_DEC_SUCCESS;
}

} // namespace

bool isJxl(const uchar* data, qint64 size)
{
    // Input too short to decide is reported by libjxl as not enough bytes, which counts as not
    // JPEG XL here.
    const JxlSignature signature = JxlSignatureCheck(data, size_t(size));
    return signature == JXL_SIG_CODESTREAM || signature == JXL_SIG_CONTAINER;
}

bool readJxl(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes)
{
    QByteArray bytes;
    // The read is bounded by the limit derived from maxRasterBytes, so an oversized file is
    // refused before any decoding.
    if (!readEncodedBytes(device, encodedBytesLimit(maxRasterBytes), bytes, reason))
        return false;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    // A wrong signature fails here, before a decoder is allocated.
    if (!isJxl(data, bytes.size()))
        return damaged(reason);
    const JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
    if (!decoder)
        return failWith(reason, "Not enough memory");
    // The input is left open: a cut file then asks for more instead of failing inside libjxl, which
    // would print its own message.
    if (JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE)
            != JXL_DEC_SUCCESS
        || JxlDecoderSetInput(decoder.get(), data, size_t(bytes.size())) != JXL_DEC_SUCCESS)
        return damaged(reason);
    // The callbacks write into this picture through the opaque pointer, so it must live until the
    // full image event.
    JxlPicture picture;
    while (true) {
        // libjxl reports basic info, then colour encoding, then the need for an output buffer,
        // then the full image, and the helpers rely on that order.
        switch (JxlDecoderProcessInput(decoder.get())) {
        case JXL_DEC_BASIC_INFO:
            if (!prepareRaster(decoder.get(), picture, reason, maxRasterBytes))
                return false;
            break;
        case JXL_DEC_COLOR_ENCODING:
            if (!prepareColour(decoder.get(), picture, reason))
                return false;
            break;
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER:
            if (!setOutput(decoder.get(), picture))
                return damaged(reason);
            break;
        case JXL_DEC_FULL_IMAGE:
            // CMYK is converted only now, because the black channel is complete only when the
            // whole image is.
            if (picture.cmyk)
                convertInkToRgb(picture);
            // `bitmap` is assigned only on this path, so every failure leaves it untouched.
            bitmap = std::move(picture.raster);
            return true;
        default:
            // Errors, the need for more input from a cut file, and any other event all end as a
            // damaged file.
            return damaged(reason);
        }
    }
}
