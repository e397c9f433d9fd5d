// JPEG XL pictures that carry more than 8-bit sRGB: premultiplied alpha, CMYK with its black in
// an extra channel, a grey picture with a linear profile.
#include "image/formats/EncodedFixtures.h"
#include "image/formats/FieldTools.h"

#include "image/color/CmykConversion.h"
#include "image/color/ColorTransforms.h"
#include "image/color/EmbeddedProfile.h"
#include "image/io/ImageWriter.h"
#include "image/io/OverWhite.h"
#include "image/source/PictureSource.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <jxl/encode.h>
#include <lcms2.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Builds JPEG XL fixtures in memory with libjxl-based helpers and Little CMS, decodes them with
// readJxl through a QBuffer, and compares the result with expectations computed independently.
// rgbOverWhite gives the expectation for premultiplied alpha, a CmykConversion from the same
// profile for CMYK, and convertToSrgb for grey pictures with a linear profile. The grey test also
// goes through files: each source is written into a temporary folder and loaded with loadPicture.
// It is then saved with WriteImageFile as PNG, TIFF, JPEG and WebP, and each save is loaded again
// to check that the rendered colours survive. writeBytes is true only when the file opened and
// every byte was written; a short write counts as failure.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool decodeJxl(const QByteArray& bytes, QImage& picture, QString* reason = nullptr)
{
    // QBuffer needs a non-const QByteArray, hence the copy of the const input; 1 << 30 is a
    // generous allocation limit for these tiny pictures.
    QByteArray copy = bytes;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    return readJxl(device, picture, reason, qint64(1) << 30);
}

int largestDifference(const QImage& a, const QImage& b)
{
    // A size mismatch yields INT_MAX so any tolerance check fails instead of reading pixels
    // outside the smaller image.
    if (a.size() != b.size())
        return INT_MAX;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

JxlColorEncoding srgbEncoding()
{
    JxlColorEncoding encoding;
    // JXL_FALSE asks for the RGB form of sRGB rather than its grey form.
    JxlColorEncodingSetToSRGB(&encoding, JXL_FALSE);
    return encoding;
}

// djxl 0.7 writes the premultiplied colours into its PNG as they are, so the expected pixels are
// the straight colours composed over white.
TEST(JxlPictures, PremultipliedAlphaIsTakenOutOnceBeforeTheCompositionOverWhite)
{
    // Straight colours and alphas; the file holds the colours multiplied by their alpha.
    const uchar alphas[] = {0, 40, 128, 200, 255};
    // One colour per row and one alpha per column, so the 4 x 5 grid meets every pairing,
    // including alpha 0 and full opacity.
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(20, 200, 90), qRgb(0, 0, 0), qRgb(250, 250, 10)};
    constexpr int width = 5, height = 4;
    std::vector<quint16> samples;
    QImage expected(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb c = colours[y];
            const uint alpha = alphas[x];
            for (const int channel : {qRed(c), qGreen(c), qBlue(c)})
                samples.push_back(quint16((uint(channel) * 257 * alpha + 127) / 255));
            // Alpha is widened the same way, so 255 becomes 65535 and 0 stays 0.
            samples.push_back(quint16(alpha * 257));
            expected.setPixel(x, y, rgbOverWhite(uint(qRed(c)), uint(qGreen(c)), uint(qBlue(c)), alpha));
        }
    }
    const QByteArray file = losslessJxl(width, height, 4, samples, srgbEncoding(), true);
    ASSERT_FALSE(file.isEmpty());
    QImage picture;
    ASSERT_TRUE(decodeJxl(file, picture));
    // One level of tolerance covers the rounding of the premultiplication; taking alpha out zero
    // or two times would move the partly transparent columns far beyond it.
    EXPECT_LE(largestDifference(picture, expected), 1);
}

TEST(JxlPictures, CmykPicturesAreConvertedThroughTheirProfileWithTheirBlack)
{
    const QByteArray profile = standardCmykProfile();
    if (profile.isEmpty())
        GTEST_SKIP() << "the standard CMYK profile is not installed";
    // As stored: 255 is no ink. Paper, full black, full cyan, a mixed ink.
    const std::vector<uchar> cmy{255, 255, 255, 255, 255, 255, 0, 255, 255, 180, 90, 220};
    // cmy holds three bytes for each of the four pixels. The black bytes travel apart as the extra
    // channel with the same meaning, 255 for no ink, so black[1] = 0 gives the second pixel full
    // black.
    const std::vector<uchar> black{255, 0, 255, 160};
    const QByteArray file = cmykJxl(4, 1, cmy, black, profile);
    ASSERT_FALSE(file.isEmpty());
    QImage picture;
    QString reason;
    ASSERT_TRUE(decodeJxl(file, picture, &reason)) << reason.toStdString();
    ASSERT_EQ(picture.size(), QSize(4, 1));

    const QRgb paper = picture.pixel(0, 0), ink = picture.pixel(1, 0), cyan = picture.pixel(2, 0);
    // Paper must come out near white, the pixel with only full black must come out dark, and full
    // cyan must show red well below green and blue.
    EXPECT_GE(std::min({qRed(paper), qGreen(paper), qBlue(paper)}), 235);
    EXPECT_LE(std::max({qRed(ink), qGreen(ink), qBlue(ink)}), 80);
    EXPECT_LT(qRed(cyan), qGreen(cyan) - 60);
    EXPECT_LT(qRed(cyan), qBlue(cyan) - 60);
    // The expected colour for the mixed ink comes from a conversion built from the same profile
    // and fed the four bytes as stored, so the reader must pass its black channel and agree to the
    // bit.
    const auto conversion = CmykConversion::make(profile, true);
    ASSERT_TRUE(conversion);
    const uchar mixed[4] = {cmy[9], cmy[10], cmy[11], black[3]};
    QRgb expected = 0;
    conversion->convertRow(mixed, &expected, 1);
    EXPECT_EQ(picture.pixel(3, 0), expected);
}

// A linear grey profile, far from sRGB's tone curve: lost, the picture turns much darker.
QByteArray linearGreyProfile()
{
    // A gamma of 1.0 gives a straight tone curve, paired with the D50 white point.
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), linear);
    cmsFreeToneCurve(linear);
    cmsUInt32Number size = 0;
    // The first save with a null buffer only reports the size; the second fills a buffer of
    // exactly that size.
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

QByteArray linearGreyJxl(int width)
{
    // Width must be at least 2, since the ramp divides by width - 1; for the width of 32 used
    // below the ramp runs 0, 2114, and so on, up to 65535 at x = 31.
    JxlColorEncoding encoding{};
    encoding.color_space = JXL_COLOR_SPACE_GRAY;
    encoding.white_point = JXL_WHITE_POINT_D65;
    encoding.transfer_function = JXL_TRANSFER_FUNCTION_LINEAR;
    encoding.rendering_intent = JXL_RENDERING_INTENT_RELATIVE;
    std::vector<quint16> ramp;
    for (int x = 0; x < width; ++x)
        ramp.push_back(quint16(x * 65535 / (width - 1)));
    return losslessJxl(width, 1, 1, ramp, encoding);
}

// A grey JPEG as Qt writes it, with the profile's APP2 segment right after its start.
QByteArray greyJpegWithProfile(int width, const QByteArray& profile)
{
    QImage ramp(width, 1, QImage::Format_Grayscale8);
    // The same ramp on 8 bits, x * 255 / (width - 1), reaching 255 at the last column.
    for (int x = 0; x < width; ++x)
        ramp.scanLine(0)[x] = uchar(x * 255 / (width - 1));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ramp.save(&buffer, "JPEG", 100);
    // The APP2 payload starts with the 12-byte identifier including its NUL, then chunk 1 of 1;
    // with a single segment the whole profile must fit within the segment's 16-bit length.
    const QByteArray payload = QByteArray("ICC_PROFILE\0\1\1", 14) + profile;
    QByteArray segment("\xFF\xE2", 2);
    // The big-endian length counts its own two bytes and the payload, but not the FF E2 marker.
    segment.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xFF));
    // Inserted right after the two-byte start-of-image marker, ahead of every segment Qt wrote.
    return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

QImage rendered(const LoadedPicture& picture)
{
    // Widens to RGB32, then interprets the pixels through the embedded profile into sRGB, the form
    // every comparison in this test uses.
    QImage image = picture.image.convertToFormat(QImage::Format_RGB32);
    convertToSrgb(image, picture.metadata.iccProfile());
    return image;
}

TEST(JxlPictures, GreyPicturesKeepTheirProfileThroughSaves)
{
    QTemporaryDir dir;
    constexpr int width = 32;
    const struct {
        const char* source;
        QByteArray bytes;
    } sources[] = {{"grey.jxl", linearGreyJxl(width)}, {"grey.jpg", greyJpegWithProfile(width, linearGreyProfile())}};
    const struct {
        const char* name;
        int tolerance;
    } outputs[] = {{"out.png", 1}, {"out.tif", 1}, {"out.jpg", 4}, {"out.webp", 6}};
    for (const auto& source : sources) {
        const QString in = dir.filePath(QString::fromLatin1(source.source));
        ASSERT_FALSE(source.bytes.isEmpty()) << source.source;
        ASSERT_TRUE(writeBytes(in, source.bytes));
        const LoadedPicture original = loadPicture({in, {}, {}});
        ASSERT_TRUE(original.ok()) << original.reason.toStdString();
        ASSERT_FALSE(original.metadata.iccProfile().isEmpty()) << source.source;
        const QImage expected = rendered(original);
        // Without its profile the ramp's middle would show at its stored value, far darker.
        ASSERT_GT(qRed(expected.pixel(width / 2, 0)) - qRed(original.image.pixel(width / 2, 0)), 40);
        for (const auto& output : outputs) {
            SCOPED_TRACE(std::string(source.source) + " to " + output.name);
            const QString out = dir.filePath(QString::fromLatin1(output.name));
            QString reason;
            // Each output is saved from the original image and metadata, not from an earlier save,
            // so errors do not pile up along the list; the output names are reused for both
            // sources.
            ASSERT_TRUE(WriteImageFile(original.image, out, 100, original.metadata, &reason)) << reason.toStdString();
            const LoadedPicture saved = loadPicture({out, {}, {}});
            ASSERT_TRUE(saved.ok()) << saved.reason.toStdString();
            // A reloaded save must carry a profile that describes RGB. Rendered through that
            // profile, it must match the original rendered through its grey profile, within the
            // output's tolerance, which is wider for lossy JPEG and WebP.
            EXPECT_TRUE(describesRgb(saved.metadata.iccProfile()));
            EXPECT_LE(largestDifference(rendered(saved), expected), output.tolerance);
        }
    }
}

} // namespace
