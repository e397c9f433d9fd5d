/*
 * Extracts the colour profile of AVIF, HEIF and JPEG XL files held in memory, each through its own
 * decoder library. An embedded ICC profile is returned as it is, within kMaxProfileBytes. When a
 * file signals its colours by CICP/nclx code points instead, profileForCicp builds a profile from
 * its primaries and transfer. For JPEG XL, libjxl is asked for the profile of its decoded output,
 * and nothing is returned when that output is plain sRGB or PQ/HLG. The deleters let unique_ptr
 * release each library object on every early return.
 */
#include "image/color/ContainerProfile.h"

#include "image/color/CicpProfile.h"
#include "image/color/EmbeddedProfile.h"
#include "image/color/HdrToneMap.h"

#include <avif/avif.h>
#include <jxl/decode.h>
#include <jxl/decode_cxx.h>
#include <libheif/heif.h>

#include <memory>

namespace {

struct AvifDecoderDeleter {
    void operator()(avifDecoder* decoder) const { avifDecoderDestroy(decoder); }
};
struct HeifContextDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HeifHandleDeleter {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};

const uint8_t* bytesOf(const QByteArray& file)
{
    return reinterpret_cast<const uint8_t*>(file.constData());
}

// Copies library-owned bytes. Null, empty or over-limit data gives empty, so callers can pass
// library fields straight in.
QByteArray boundedProfile(const uint8_t* data, size_t size)
{
    if (!data || size == 0 || size > size_t(kMaxProfileBytes))
        return {};
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The plain sRGB that a file without a profile is taken as anyway: no profile to convert from.
// A PQ or HLG picture is tone-mapped into sRGB by the reader.
bool decodesToSrgb(const JxlDecoder* decoder)
{
    JxlColorEncoding encoding;
    // Asks for the encoded description of the decoded pixels. When libjxl cannot give one, false
    // makes jxlProfile fetch the ICC bytes instead.
    if (JxlDecoderGetColorAsEncodedProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &encoding)
        != JXL_DEC_SUCCESS)
        return false;
    // libjxl's transfer values match the CICP codes, so PQ or HLG RGB is recognised here and left
    // without a profile.
    if (encoding.color_space == JXL_COLOR_SPACE_RGB && hdrTransferOfCicp(int(encoding.transfer_function)))
        return true;
    // Counts as sRGB only with a D65 white, the sRGB curve, and either grey or sRGB primaries.
    // Wider primaries with the sRGB curve still go on to an ICC profile.
    const bool srgbTone =
        encoding.white_point == JXL_WHITE_POINT_D65 && encoding.transfer_function == JXL_TRANSFER_FUNCTION_SRGB;
    return srgbTone
        && (encoding.color_space == JXL_COLOR_SPACE_GRAY
            || (encoding.color_space == JXL_COLOR_SPACE_RGB && encoding.primaries == JXL_PRIMARIES_SRGB));
}

QByteArray nclxProfile(const heif_image_handle* handle)
{
    heif_color_profile_nclx* nclx = nullptr;
    // libjxl's counterpart here is libheif: it allocates the nclx record, which is freed at the
    // next step only after its eight chromaticities and the transfer are copied out.
    if (heif_image_handle_get_nclx_color_profile(handle, &nclx).code != heif_error_Ok || !nclx)
        return {};
    const Chromaticities primaries{nclx->color_primary_red_x,   nclx->color_primary_red_y,  nclx->color_primary_green_x,
                                   nclx->color_primary_green_y, nclx->color_primary_blue_x, nclx->color_primary_blue_y,
                                   nclx->color_primary_white_x, nclx->color_primary_white_y};
    const int transfer = nclx->transfer_characteristics;
    heif_nclx_color_profile_free(nclx);
    return profileForCicp(primaries, transfer);
}

} // namespace

QByteArray avifProfile(const QByteArray& file)
{
    const std::unique_ptr<avifDecoder, AvifDecoderDeleter> decoder(avifDecoderCreate());
    if (!decoder)
        return {};
    // Exif and XMP are skipped, and strict checks are off, so a slightly non-conforming file still
    // yields its profile.
    decoder->ignoreExif = AVIF_TRUE;
    decoder->ignoreXMP = AVIF_TRUE;
    decoder->strictFlags = AVIF_STRICT_DISABLED;
    // Memory IO reads straight from `file`, which outlives the decoder. Parsing fills in the
    // image's ICC data and CICP fields without decoding any pixels.
    if (avifDecoderSetIOMemory(decoder.get(), bytesOf(file), size_t(file.size())) != AVIF_RESULT_OK
        || avifDecoderParse(decoder.get()) != AVIF_RESULT_OK)
        return {};
    const avifImage& image = *decoder->image;
    if (image.icc.size > 0)
        return boundedProfile(image.icc.data, image.icc.size);
    // Filled as red x, y, green x, y, blue x, y and white x, y, the same order Chromaticities
    // takes.
    float p[8];
    avifColorPrimariesGetValues(image.colorPrimaries, p);
    return profileForCicp({p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]}, image.transferCharacteristics);
}

QByteArray heifProfile(const QByteArray& file)
{
    const std::unique_ptr<heif_context, HeifContextDeleter> context(heif_context_alloc());
    // libheif reads `file`'s buffer without copying it; the buffer outlives the context here.
    if (!context
        || heif_context_read_from_memory_without_copy(context.get(), file.constData(), size_t(file.size()), nullptr)
                .code
            != heif_error_Ok)
        return {};
    heif_image_handle* rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok)
        return {};
    // Declared after `context`, so the handle is released before the context is freed.
    const std::unique_ptr<heif_image_handle, HeifHandleDeleter> handle(rawHandle);
    const size_t size = heif_image_handle_get_raw_color_profile_size(handle.get());
    // No raw ICC bytes, so the nclx code points are tried next; when they are missing too, the
    // result is empty.
    if (size == 0)
        return nclxProfile(handle.get());
    if (size > size_t(kMaxProfileBytes))
        return {};
    QByteArray profile(qsizetype(size), Qt::Uninitialized);
    if (heif_image_handle_get_raw_color_profile(handle.get(), profile.data()).code != heif_error_Ok)
        return {};
    return profile;
}

QByteArray jxlProfile(const QByteArray& file)
{
    const JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
    // Only the colour encoding event is subscribed to, so processing stops once the header's
    // colour information is read. Any other result, such as an error or a need for more input,
    // gives empty.
    if (!decoder || JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_COLOR_ENCODING) != JXL_DEC_SUCCESS
        || JxlDecoderSetInput(decoder.get(), bytesOf(file), size_t(file.size())) != JXL_DEC_SUCCESS)
        return {};
    if (JxlDecoderProcessInput(decoder.get()) != JXL_DEC_COLOR_ENCODING || decodesToSrgb(decoder.get()))
        return {};
    // The profile is asked for the decoded data as four 8-bit channels, which is what the reader
    // receives.
    constexpr JxlPixelFormat kRgba8{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    size_t size = 0;
    if (JxlDecoderGetICCProfileSize(decoder.get(), &kRgba8, JXL_COLOR_PROFILE_TARGET_DATA, &size) != JXL_DEC_SUCCESS
        || size == 0 || size > size_t(kMaxProfileBytes))
        return {};
    QByteArray profile(qsizetype(size), Qt::Uninitialized);
    if (JxlDecoderGetColorAsICCProfile(decoder.get(), &kRgba8, JXL_COLOR_PROFILE_TARGET_DATA,
                                       reinterpret_cast<uint8_t*>(profile.data()), size)
        != JXL_DEC_SUCCESS)
        return {};
    return profile;
}
