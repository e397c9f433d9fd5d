/*
 * Encodes tiny orange AVIF and HEIF files whose colour space is named only by CICP code points,
 * loads each through loadPicture, and checks two things: whether an ICC profile is attached, and
 * what that profile turns orange into in sRGB. Both tests walk the same kCicpCases table and write
 * every case to one file name in a temporary directory, which each case overwrites. A test skips
 * when its library has no encoder here, since then the files cannot be made.
 */
#include "image/color/ColorTransforms.h"
#include "image/source/PictureSource.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <avif/avif.h>
#include <libheif/heif.h>

#include <memory>
#include <optional>

namespace {

// H.273 code points.
constexpr int kBt709Primaries = 1, kBt2020Primaries = 9, kDisplayP3Primaries = 12;
constexpr int kBt709Transfer = 1, kSrgbTransfer = 13, kPqTransfer = 16;

// Every pixel of both encoded pictures gets these channels, and a picture that gets no profile
// must show exactly this colour.
constexpr QRgb kOrange = 0xFFC86432; // (200, 100, 50)

// These deleters let unique_ptr release the libavif objects on every return path, including the
// early empty return.
struct AvifImageDeleter {
    void operator()(avifImage* image) const { avifImageDestroy(image); }
};
struct AvifEncoderDeleter {
    void operator()(avifEncoder* encoder) const { avifEncoderDestroy(encoder); }
};

// A small orange AVIF whose colour space is named only by the given code points.
QByteArray avifTagged(int primaries, int transfer)
{
    constexpr int kSide = 8;
    const std::unique_ptr<avifImage, AvifImageDeleter> image(
        avifImageCreate(kSide, kSide, 8, AVIF_PIXEL_FORMAT_YUV444));
    image->colorPrimaries = avifColorPrimaries(primaries);
    image->transferCharacteristics = avifTransferCharacteristics(transfer);
    // Only primaries and transfer differ between cases; the YUV matrix stays fixed.
    image->matrixCoefficients = AVIF_MATRIX_COEFFICIENTS_BT601;
    avifRGBImage rgb;
    // The defaults take size and depth from the image; the format is then set to packed three-byte
    // RGB, which the fill loop's i * 3 indexing relies on.
    avifRGBImageSetDefaults(&rgb, image.get());
    rgb.format = AVIF_RGB_FORMAT_RGB;
    avifRGBImageAllocatePixels(&rgb);
    for (uint32_t i = 0; i < uint32_t(kSide * kSide); ++i) {
        rgb.pixels[i * 3] = uint8_t(qRed(kOrange));
        rgb.pixels[i * 3 + 1] = uint8_t(qGreen(kOrange));
        rgb.pixels[i * 3 + 2] = uint8_t(qBlue(kOrange));
    }
    // The outcome is saved first because the RGB pixels are freed whether or not the conversion
    // worked.
    const bool converted = avifImageRGBToYUV(image.get(), &rgb) == AVIF_RESULT_OK;
    avifRGBImageFreePixels(&rgb);
    const std::unique_ptr<avifEncoder, AvifEncoderDeleter> encoder(avifEncoderCreate());
    avifRWData output = AVIF_DATA_EMPTY;
    if (!converted || !encoder || avifEncoderWrite(encoder.get(), image.get(), &output) != AVIF_RESULT_OK)
        return {};
    // The encoded bytes are copied into Qt's own buffer before avifRWDataFree releases libavif's.
    QByteArray bytes(reinterpret_cast<const char*>(output.data), qsizetype(output.size));
    avifRWDataFree(&output);
    return bytes;
}

struct HeifContextDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HeifImageDeleter {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
struct HeifEncoderDeleter {
    void operator()(heif_encoder* encoder) const { heif_encoder_release(encoder); }
};
struct HeifOptionsDeleter {
    void operator()(heif_encoding_options* options) const { heif_encoding_options_free(options); }
};
struct HeifNclxDeleter {
    void operator()(heif_color_profile_nclx* nclx) const { heif_nclx_color_profile_free(nclx); }
};

// heif_writer callback: appends each chunk libheif writes to the QByteArray passed as userdata and
// always reports success.
heif_error writeToBytes(heif_context*, const void* data, size_t size, void* userdata)
{
    static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data), qsizetype(size));
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
}

// The same as a HEIF, when libheif has an HEVC encoder here; nothing otherwise.
std::optional<QByteArray> heifTagged(int primaries, int transfer)
{
    // A nullopt makes the HEIF test skip rather than fail.
    if (!heif_have_encoder_for_format(heif_compression_HEVC))
        return std::nullopt;
    constexpr int kSide = 16;
    heif_image* raw = nullptr;
    if (heif_image_create(kSide, kSide, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &raw).code != heif_error_Ok)
        return std::nullopt;
    const std::unique_ptr<heif_image, HeifImageDeleter> image(raw);
    heif_image_add_plane(image.get(), heif_channel_interleaved, kSide, kSide, 8);
    int stride = 0;
    // Rows are addressed by the stride libheif returns, which may exceed kSide * 3 bytes.
    uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            plane[y * stride + x * 3] = uint8_t(qRed(kOrange));
            plane[y * stride + x * 3 + 1] = uint8_t(qGreen(kOrange));
            plane[y * stride + x * 3 + 2] = uint8_t(qBlue(kOrange));
        }
    const std::unique_ptr<heif_color_profile_nclx, HeifNclxDeleter> nclx(heif_nclx_color_profile_alloc());
    heif_nclx_color_profile_set_color_primaries(nclx.get(), uint16_t(primaries));
    heif_nclx_color_profile_set_transfer_characteristics(nclx.get(), uint16_t(transfer));
    heif_nclx_color_profile_set_matrix_coefficients(nclx.get(), 6);
    // The same nclx object is also handed to the encoding options below, and it outlives both the
    // encode and the write.
    heif_image_set_nclx_color_profile(image.get(), nclx.get());
    const std::unique_ptr<heif_context, HeifContextDeleter> context(heif_context_alloc());
    heif_encoder* rawEncoder = nullptr;
    if (heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &rawEncoder).code != heif_error_Ok)
        return std::nullopt;
    const std::unique_ptr<heif_encoder, HeifEncoderDeleter> encoder(rawEncoder);
    // libheif leaves the code points out by default, for an old macOS that misread them.
    const std::unique_ptr<heif_encoding_options, HeifOptionsDeleter> options(heif_encoding_options_alloc());
    options->macOS_compatibility_workaround_no_nclx_profile = 0;
    options->output_nclx_profile = nclx.get();
    if (heif_context_encode_image(context.get(), image.get(), encoder.get(), options.get(), nullptr).code
        != heif_error_Ok)
        return std::nullopt;
    QByteArray bytes;
    // Version 1 writer whose callback receives &bytes as its userdata.
    heif_writer writer{1, writeToBytes};
    if (heif_context_write(context.get(), &writer, &bytes).code != heif_error_Ok)
        return std::nullopt;
    return bytes;
}

// What the profile the picture source attaches to `file` makes of orange, in sRGB; the stored
// orange itself when it attaches none.
QRgb orangeThroughProfile(const QString& file, bool* hasProfile)
{
    // An empty size and empty options ask for the whole picture. Only its metadata profile is
    // used, so the decoder's rounding of the YUV pixels plays no part.
    const LoadedPicture picture = loadPicture(PictureRequest{file, {}, {}});
    EXPECT_TRUE(picture.ok()) << picture.reason.toStdString();
    const QByteArray profile = picture.metadata.iccProfile();
    *hasProfile = !profile.isEmpty();
    QImage colour(1, 1, QImage::Format_RGB32);
    colour.fill(kOrange);
    // With an empty profile the pixel is left as it is, as ColorProfileTest also checks, so orange
    // comes back unchanged.
    convertToSrgb(colour, profile);
    return colour.pixel(0, 0);
}

// Each channel may differ by 2, which covers rounding in the colour transform; for Display P3, a
// red of 213 or 217 still matches the expected 215.
void expectNear(QRgb got, QRgb want)
{
    EXPECT_NEAR(qRed(got), qRed(want), 2) << std::hex << got;
    EXPECT_NEAR(qGreen(got), qGreen(want), 2) << std::hex << got;
    EXPECT_NEAR(qBlue(got), qBlue(want), 2) << std::hex << got;
}

// The expected colours are orange's linear light taken through the primaries' matrices from
// each space to sRGB (D65 white on both sides) and encoded with the sRGB curve: Display P3's
// (200, 100, 50) is sRGB's (214.9, 92.6, 31.0), BT.2020's (241.3, 76.0, 29.1). Spaces a curve
// profile cannot hold (PQ), and sRGB itself, get no profile: orange stays orange.
struct CicpCase {
    // Passed to SCOPED_TRACE so that a failure names its case.
    const char* name;
    int primaries;
    int transfer;
    // Whether loadPicture should attach an ICC profile for these code points.
    bool profile;
    // The expected sRGB result, rounded from the values above: 214.9, 92.6 and 31.0 become 215, 93
    // and 31.
    QRgb srgb;
};

const CicpCase kCicpCases[] = {
    {"Display P3 with the sRGB curve", kDisplayP3Primaries, kSrgbTransfer, true, qRgb(215, 93, 31)},
    {"BT.2020 with the BT.709 curve", kBt2020Primaries, kBt709Transfer, true, qRgb(241, 76, 29)},
    {"sRGB", kBt709Primaries, kSrgbTransfer, false, kOrange},
    {"Display P3 with PQ", kDisplayP3Primaries, kPqTransfer, false, kOrange},
};

TEST(CicpProfile, AvifCodePointsGiveTheirColourSpace)
{
    // Without an AV1 encoder no test file can be made.
    if (avifCodecName(AVIF_CODEC_CHOICE_AUTO, AVIF_CODEC_FLAG_CAN_ENCODE) == nullptr)
        GTEST_SKIP() << "libavif has no AV1 encoder here";
    QTemporaryDir dir;
    for (const CicpCase& c : kCicpCases) {
        SCOPED_TRACE(c.name);
        // Every case reuses this name; Truncate below replaces the previous case's file.
        const QString file = dir.filePath("tagged.avif");
        const QByteArray bytes = avifTagged(c.primaries, c.transfer);
        ASSERT_FALSE(bytes.isEmpty());
        QFile out(file);
        // Fails unless the whole encoded array reached the file.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size());
        // Closed so the bytes are flushed before loadPicture opens the file.
        out.close();
        bool hasProfile = false;
        const QRgb shown = orangeThroughProfile(file, &hasProfile);
        EXPECT_EQ(hasProfile, c.profile);
        expectNear(shown, c.srgb);
    }
}

TEST(CicpProfile, HeifCodePointsGiveTheirColourSpace)
{
    QTemporaryDir dir;
    for (const CicpCase& c : kCicpCases) {
        SCOPED_TRACE(c.name);
        const std::optional<QByteArray> bytes = heifTagged(c.primaries, c.transfer);
        // GTEST_SKIP leaves the test body, so a missing encoder skips all cases at the first one.
        if (!bytes)
            GTEST_SKIP() << "libheif has no HEVC encoder here";
        const QString file = dir.filePath("tagged.heic");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(*bytes) == bytes->size());
        out.close();
        bool hasProfile = false;
        const QRgb shown = orangeThroughProfile(file, &hasProfile);
        EXPECT_EQ(hasProfile, c.profile);
        expectNear(shown, c.srgb);
    }
}

} // namespace
