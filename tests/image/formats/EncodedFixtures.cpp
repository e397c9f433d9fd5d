/*
 * Builds encoded test pictures in memory with libjxl and libavif directly: lossless 16-bit JPEG XL
 * with optional alpha and premultiplication, lossless 8-bit CMYK JPEG XL with a separate black
 * plane and an ICC profile, and 10-bit 4:4:4 AVIF tagged with given CICP code points. Each public
 * function configures its encoder step by step and returns an empty array at the first call that
 * fails. The JPEG XL functions share finishedJxl, which closes input and drains the encoder into a
 * growing buffer. Encoders and images are held by smart pointers, so every early return frees
 * them.
 */
#include "image/formats/EncodedFixtures.h"

#include <avif/avif.h>
#include <jxl/encode.h>
#include <jxl/encode_cxx.h>

#include <memory>

namespace {

// Each ProcessOutput call writes from next and advances it. NEED_MORE_OUTPUT doubles the buffer
// (4096, 8192, ...) and carries on from done, SUCCESS truncates to the bytes written, and any
// other status gives empty.
QByteArray finishedJxl(JxlEncoder* encoder)
{
    JxlEncoderCloseInput(encoder);
    QByteArray out(4096, '\0');
    size_t done = 0;
    while (true) {
        auto* next = reinterpret_cast<uint8_t*>(out.data()) + done;
        size_t left = size_t(out.size()) - done;
        const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder, &next, &left);
        // The offset is what is kept, not the pointer, because resize() below may move the buffer.
        done = size_t(next - reinterpret_cast<uint8_t*>(out.data()));
        if (status == JXL_ENC_SUCCESS) {
            out.truncate(qsizetype(done));
            return out;
        }
        if (status != JXL_ENC_NEED_MORE_OUTPUT)
            return {};
        out.resize(out.size() * 2);
    }
}

JxlBasicInfo basicInfo(int width, int height, int bits, int colourChannels)
{
    JxlBasicInfo info;
    JxlEncoderInitBasicInfo(&info);
    info.xsize = uint32_t(width);
    info.ysize = uint32_t(height);
    info.bits_per_sample = uint32_t(bits);
    info.num_color_channels = uint32_t(colourChannels);
    // Keeps the samples in the caller's colour encoding, which lossless frames need.
    info.uses_original_profile = JXL_TRUE;
    return info;
}

// libjxl describes the alpha channel from the basic info itself.
JxlEncoderStatus setAlpha(JxlEncoder* encoder, JxlBasicInfo& info)
{
    info.num_extra_channels = 1;
    // The alpha depth follows the 16 bits set for the colour samples.
    info.alpha_bits = info.bits_per_sample;
    return JxlEncoderSetBasicInfo(encoder, &info);
}

// libjxl 0.7 takes no premultiplied pixels: the flag goes into the header once they are in.
JxlEncoderStatus markPremultiplied(JxlEncoder* encoder)
{
    JxlExtraChannelInfo alpha;
    // Index 0 is the alpha channel declared by setAlpha; only its premultiplied flag changes here.
    JxlEncoderInitExtraChannelInfo(JXL_CHANNEL_ALPHA, &alpha);
    alpha.bits_per_sample = 16;
    alpha.alpha_premultiplied = JXL_TRUE;
    return JxlEncoderSetExtraChannelInfo(encoder, 0, &alpha);
}

// These let unique_ptr call libavif's destroy functions on every return path.
struct AvifImageDeleter {
    void operator()(avifImage* image) const { avifImageDestroy(image); }
};
struct AvifEncoderDeleter {
    void operator()(avifEncoder* encoder) const { avifEncoderDestroy(encoder); }
};

} // namespace

QByteArray losslessJxl(int width, int height, int channels, const std::vector<quint16>& samples,
                       const JxlColorEncoding& encoding, bool premultiplied)
{
    const JxlEncoderPtr encoder = JxlEncoderMake(nullptr);
    // With 2 or 4 channels the last sample is alpha, so the colour count is one fewer: 4 gives 3
    // colour channels plus alpha, 2 gives grey plus alpha.
    const bool alpha = channels == 2 || channels == 4;
    JxlBasicInfo info = basicInfo(width, height, 16, alpha ? channels - 1 : channels);
    const JxlEncoderStatus described =
        alpha ? setAlpha(encoder.get(), info) : JxlEncoderSetBasicInfo(encoder.get(), &info);
    if (described != JXL_ENC_SUCCESS || JxlEncoderSetColorEncoding(encoder.get(), &encoding) != JXL_ENC_SUCCESS)
        return {};
    JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
    // Interleaved native-endian 16-bit samples with no row alignment, matching the vector; its
    // byte size is samples.size() * 2.
    const JxlPixelFormat format{uint32_t(channels), JXL_TYPE_UINT16, JXL_NATIVE_ENDIAN, 0};
    if (JxlEncoderSetFrameLossless(settings, JXL_TRUE) != JXL_ENC_SUCCESS
        || JxlEncoderAddImageFrame(settings, &format, samples.data(), samples.size() * sizeof(quint16))
            != JXL_ENC_SUCCESS
        || (premultiplied && markPremultiplied(encoder.get()) != JXL_ENC_SUCCESS))
        return {};
    return finishedJxl(encoder.get());
}

QByteArray cmykJxl(int width, int height, const std::vector<uchar>& cmy, const std::vector<uchar>& black,
                   const QByteArray& icc)
{
    const JxlEncoderPtr encoder = JxlEncoderMake(nullptr);
    JxlBasicInfo info = basicInfo(width, height, 8, 3);
    // The black plane is extra channel 0, beside three colour channels, and is declared before any
    // frame is added.
    info.num_extra_channels = 1;
    JxlExtraChannelInfo ink;
    JxlEncoderInitExtraChannelInfo(JXL_CHANNEL_BLACK, &ink);
    ink.bits_per_sample = 8;
    if (JxlEncoderSetBasicInfo(encoder.get(), &info) != JXL_ENC_SUCCESS
        || JxlEncoderSetExtraChannelInfo(encoder.get(), 0, &ink) != JXL_ENC_SUCCESS
        || JxlEncoderSetICCProfile(encoder.get(), reinterpret_cast<const uint8_t*>(icc.constData()), size_t(icc.size()))
            != JXL_ENC_SUCCESS)
        return {};
    JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
    const JxlPixelFormat colour{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    const JxlPixelFormat plane{1, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    // The interleaved cyan, magenta and yellow go in as the frame, then black fills extra channel
    // 0; both are 8-bit, so byte sizes equal element counts.
    if (JxlEncoderSetFrameLossless(settings, JXL_TRUE) != JXL_ENC_SUCCESS
        || JxlEncoderAddImageFrame(settings, &colour, cmy.data(), cmy.size()) != JXL_ENC_SUCCESS
        || JxlEncoderSetExtraChannelBuffer(settings, &plane, black.data(), black.size(), 0) != JXL_ENC_SUCCESS)
        return {};
    return finishedJxl(encoder.get());
}

QByteArray cicpAvif(int width, int height, const std::vector<quint16>& rgb, int primaries, int transfer, int matrix)
{
    const std::unique_ptr<avifImage, AvifImageDeleter> image(
        avifImageCreate(uint32_t(width), uint32_t(height), 10, AVIF_PIXEL_FORMAT_YUV444));
    // The code points are cast straight to libavif's enums, so any integer passes through
    // unchecked.
    image->colorPrimaries = avifColorPrimaries(primaries);
    image->transferCharacteristics = avifTransferCharacteristics(transfer);
    image->matrixCoefficients = avifMatrixCoefficients(matrix);
    image->yuvRange = AVIF_RANGE_FULL;
    avifRGBImage pixels;
    avifRGBImageSetDefaults(&pixels, image.get());
    pixels.format = AVIF_RGB_FORMAT_RGB;
    // 16-bit source samples, which RGBToYUV brings to the image's 10 bits.
    pixels.depth = 16;
    // The const_cast is needed only because avifRGBImage holds a non-const pointer; the conversion
    // reads from it.
    pixels.pixels = reinterpret_cast<uint8_t*>(const_cast<quint16*>(rgb.data()));
    // Three 2-byte samples per pixel with no padding: a width of 4 gives 24 bytes per row.
    pixels.rowBytes = uint32_t(width) * 3 * sizeof(quint16);
    if (avifImageRGBToYUV(image.get(), &pixels) != AVIF_RESULT_OK)
        return {};
    const std::unique_ptr<avifEncoder, AvifEncoderDeleter> encoder(avifEncoderCreate());
    encoder->speed = AVIF_SPEED_FASTEST;
    encoder->minQuantizer = AVIF_QUANTIZER_LOSSLESS;
    encoder->maxQuantizer = AVIF_QUANTIZER_LOSSLESS;
    avifRWData output = AVIF_DATA_EMPTY;
    if (avifEncoderWrite(encoder.get(), image.get(), &output) != AVIF_RESULT_OK)
        return {};
    // The bytes are copied out before libavif's buffer is freed.
    QByteArray bytes(reinterpret_cast<const char*>(output.data), qsizetype(output.size));
    avifRWDataFree(&output);
    return bytes;
}
