/*
 * Checks how embedded ICC profiles are found, applied and kept. Most tests use a profile like sRGB
 * but with red and green exchanged, so a stored red that turns green shows the profile was used.
 * That profile is spliced into a JPEG as two APP2 chunks in reverse order, found by
 * readEmbeddedProfile through profileOf, and applied by convertToSrgb. Further tests cover damaged
 * carriers, saving through WriteImageFile into several formats, grey and CMYK profiles, files made
 * by external encoders, code-point tags, and CMYK ink conversion through the standard press
 * profile.
 */
#include "image/color/CmykConversion.h"
#include "image/color/ColorTransforms.h"
#include "image/color/EmbeddedProfile.h"
#include "image/common/ImageLimits.h"
#include "image/formats/FieldTools.h"
#include "image/io/ImageIoTestSupport.h"
#include "image/io/ImageWriter.h"
#include "image/io/JpegReader.h"
#include "image/meta/ImageMetadata.h"
#include "image/source/PictureSource.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <lcms2.h>

namespace {

// An RGB profile like sRGB but with the red and green primaries exchanged: a stored pure red
// means the colour sRGB calls green.
QByteArray redGreenSwapProfile()
{
    // Both colorants are copied by value before either tag is rewritten, so the swap never reads a
    // tag it has just replaced.
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    const cmsCIEXYZ red = *static_cast<cmsCIEXYZ*>(cmsReadTag(profile, cmsSigRedColorantTag));
    const cmsCIEXYZ green = *static_cast<cmsCIEXYZ*>(cmsReadTag(profile, cmsSigGreenColorantTag));
    cmsWriteTag(profile, cmsSigRedColorantTag, &green);
    cmsWriteTag(profile, cmsSigGreenColorantTag, &red);
    cmsUInt32Number size = 0;
    // The first call passes no buffer and only reports the size; the second fills a buffer of that
    // size.
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// A flat, opaque 16 x 12 picture, large enough for every pixel the tests sample.
QImage filled(QRgb colour)
{
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Loose bounds absorb JPEG and colour-transform rounding: (30, 230, 40) counts as green, while
// (80, 230, 40) does not.
bool looksGreen(QRgb p)
{
    return qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60;
}

// Builds one APP2 segment: the marker, a two-byte big-endian length, then the 12-byte identifier
// with its closing NUL, the 1-based chunk number and the chunk count, each a single byte. The
// length counts itself and the payload but not the marker, hence the + 2: a 100-byte part gives a
// 114-byte payload and a length of 116.
QByteArray app2Segment(const QByteArray& part, int number, int count)
{
    QByteArray payload = QByteArray("ICC_PROFILE\0", 12) + char(number) + char(count) + part;
    QByteArray segment("\xFF\xE2\0\0", 4);
    qToBigEndian<quint16>(quint16(payload.size() + 2), segment.data() + 2);
    return segment + payload;
}

// A JPEG with the profile in two APP2 chunks placed in reverse order: only their numbers say
// how they join.
QByteArray jpegTagged(const QByteArray& jpeg, const QByteArray& profile, int chunksPresent = 2)
{
    // The first half rounds down: a 3001-byte profile splits into 1500 bytes for chunk 1 and 1501
    // bytes for chunk 2.
    const qsizetype half = profile.size() / 2;
    QByteArray chunks = app2Segment(profile.mid(half), 2, 2);
    // With chunksPresent set to 1, only chunk 2 of 2 is written, which leaves the set incomplete.
    if (chunksPresent == 2)
        chunks += app2Segment(profile.left(half), 1, 2);
    // The chunks go straight after the two-byte SOI marker, ahead of everything the encoder wrote.
    return jpeg.left(2) + chunks + jpeg.mid(2);
}

// Returns an empty array when the file cannot be opened; the lower-case suffix picks which carrier
// walk reads the file.
QByteArray profileOf(const QString& file)
{
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly))
        return {};
    return readEmbeddedProfile(device, QFileInfo(file).suffix().toLower(), imageAllocationLimit());
}

class ColorProfiles : public testing::Test {
protected:
    // Every test writes into dir_, so nothing runs without it.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // A red picture saved as a JPEG carrying the swapping profile.
    QString taggedJpeg()
    {
        const QString plain = dir_.filePath("plain.jpg");
        EXPECT_TRUE(WriteImageFile(filled(qRgb(255, 0, 0)), plain, 95));
        const QString tagged = dir_.filePath("tagged.jpg");
        // The plain JPEG's bytes are rewritten with both chunks spliced in, leaving its pixel data
        // untouched.
        EXPECT_TRUE(writeFileBytes(tagged, jpegTagged(readFileBytes(plain), profile_)));
        return tagged;
    }

    QTemporaryDir dir_;
    // Built afresh for each test, as the fixture is.
    const QByteArray profile_ = redGreenSwapProfile();
};

TEST_F(ColorProfiles, RedInAJpegWithASwappingProfileShowsGreen)
{
    const QString jpeg = taggedJpeg();
    // The reversed chunks must be joined by their numbers back into exactly the profile that was
    // split.
    ASSERT_EQ(profileOf(jpeg), profile_);
    const QByteArray bytes = readFileBytes(jpeg);
    QImage picture;
    // The raw decoder applies no profile, so the stored red stays red until the explicit
    // conversion.
    ASSERT_TRUE(readJpegData(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), picture, nullptr,
                             imageAllocationLimit()));
    ASSERT_GT(qRed(picture.pixel(4, 4)), 200);
    EXPECT_TRUE(convertToSrgb(picture, profile_));
    EXPECT_TRUE(looksGreen(picture.pixel(4, 4))) << std::hex << picture.pixel(4, 4);
}

TEST_F(ColorProfiles, ReducedPicturesShowTheProfileWhileTheWholePictureKeepsTheFileValues)
{
    const QString jpeg = taggedJpeg();
    // An 8 x 8 request gets the profile applied, while the full-size request below keeps the
    // stored values.
    const QImage thumbnail = loadPicture({jpeg, QSize(8, 8), {}}).image;
    EXPECT_TRUE(looksGreen(thumbnail.pixel(2, 2))) << std::hex << thumbnail.pixel(2, 2);
    EXPECT_GT(qRed(loadPicture({jpeg, {}, {}}).image.pixel(4, 4)), 200);
}

TEST_F(ColorProfiles, APictureWithoutAProfileStaysAsItIs)
{
    QImage picture = photoLike(20, 10);
    const QImage before = picture;
    // Neither an empty array nor bytes that are not a profile convert, and both leave every pixel
    // unchanged.
    EXPECT_FALSE(convertToSrgb(picture, {}));
    EXPECT_FALSE(convertToSrgb(picture, QByteArray("not a profile at all, just words")));
    EXPECT_EQ(picture, before);
    const QString plain = dir_.filePath("plain.png");
    ASSERT_TRUE(WriteImageFile(picture, plain, 100));
    // Written without metadata, the PNG carries no profile.
    EXPECT_TRUE(profileOf(plain).isEmpty());
}

TEST_F(ColorProfiles, ADisplayProfileIsConvertedInto)
{
    // sRGB green shown on a screen whose red and green are exchanged needs the screen's red.
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(srgb, nullptr, &size);
    QByteArray srgbBytes(qsizetype(size), Qt::Uninitialized);
    cmsSaveProfileToMem(srgb, srgbBytes.data(), &size);
    cmsCloseProfile(srgb);
    QImage picture = filled(qRgb(0, 255, 0));
    // Converted from sRGB into the swapping profile as the destination; the checks expect strong
    // red and little green.
    ASSERT_TRUE(ColorTransforms::shared().convert(picture, srgbBytes, profile_));
    EXPECT_GT(qRed(picture.pixel(0, 0)), 200);
    EXPECT_LT(qGreen(picture.pixel(0, 0)), 60);
}

TEST_F(ColorProfiles, DamagedCarriersGiveNoProfile)
{
    const QString plain = dir_.filePath("plain.jpg");
    ASSERT_TRUE(WriteImageFile(filled(qRgb(255, 0, 0)), plain, 95));
    // Only chunk 2 of 2 is present, and an incomplete set must give no profile rather than half of
    // one.
    const QByteArray missingChunk = jpegTagged(readFileBytes(plain), profile_, 1);
    QByteArray cutLength = jpegTagged(readFileBytes(plain), profile_);
    // Cut to 40 bytes, which lands inside the first APP2 segment, so its stated length runs past
    // the end. The 128-byte ICC header alone makes each half longer than the 20 bytes that come
    // before it.
    cutLength.truncate(40);
    QByteArray badPng = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray("\0\0\0\x0ciCCPname\0\0garbage!", 22);
    // The other three entries give the png, tif and webp walks short hand-made inputs; every
    // carrier must come back empty.
    for (const auto& [bytes, extension] :
         {std::pair{missingChunk, "jpg"}, std::pair{cutLength, "jpg"}, std::pair{badPng, "png"},
          std::pair{QByteArray("II*\0\xff\xff\xff\x7f", 8), "tif"},
          std::pair{QByteArray("RIFF\xff\xff\xff\xffWEBPICCP\xff\xff\xff\x7f", 20), "webp"}}) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        // The walks run here with a limit of 1 << 20 bytes.
        EXPECT_TRUE(readEmbeddedProfile(buffer, QLatin1String(extension), 1 << 20).isEmpty()) << extension;
    }
}

// Saving keeps the profile: converting a tagged JPEG to PNG keeps its colours for every viewer.
TEST_F(ColorProfiles, SavesKeepTheProfile)
{
    // The profile comes from the tagged JPEG's metadata, and every save below writes plain red
    // pixels with it.
    const ImageMetadata metadata = ImageMetadata::readFrom(taggedJpeg());
    ASSERT_EQ(metadata.iccProfile(), profile_);
    for (const char* extension : {"png", "jpg", "tif", "webp", "avif"}) {
        const QString file = dir_.filePath(QStringLiteral("saved.") + extension);
        ASSERT_TRUE(WriteImageFile(filled(qRgb(255, 0, 0)), file, 90, metadata)) << extension;
        // Each format must store exactly the same profile bytes.
        EXPECT_EQ(profileOf(file), profile_) << extension;
    }
}

// A grey or CMYK picture's profile does not describe the RGB pixels saved from it.
// A saved file is RGB: a grey profile goes in as the RGB one that shows grey the same, a CMYK one
// stays out.
TEST_F(ColorProfiles, GreyProfilesGoIntoSavesAsTheirRgbEqual)
{
    // A grey profile with a 2.2 gamma curve and D50 white, serialised with the same two-call
    // pattern.
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE grey = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
    cmsFreeToneCurve(gamma);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(grey, nullptr, &size);
    QByteArray greyBytes(qsizetype(size), Qt::Uninitialized);
    cmsSaveProfileToMem(grey, greyBytes.data(), &size);
    cmsCloseProfile(grey);
    const ImageMetadata metadata = ImageMetadata().withIccProfile(greyBytes);
    for (const char* extension : {"png", "jpg", "tif", "webp", "avif"}) {
        SCOPED_TRACE(extension);
        const QString file = dir_.filePath(QStringLiteral("grey.") + extension);
        ASSERT_TRUE(WriteImageFile(filled(qRgb(90, 90, 90)), file, 90, metadata));
        const QByteArray saved = profileOf(file);
        // Whatever a grey profile turns into, the saved one must be an RGB profile.
        ASSERT_TRUE(describesRgb(saved));
        // At each level, the saved RGB profile must show the grey that the original grey profile
        // shows. Its red channel must be within 1 of the original, and all three channels must be
        // equal, so no tint creeps in.
        for (const int level : {30, 90, 200}) {
            QImage expected = filled(qRgb(level, level, level));
            ASSERT_TRUE(convertToSrgb(expected, greyBytes));
            QImage shown = filled(qRgb(level, level, level));
            ASSERT_TRUE(convertToSrgb(shown, saved));
            EXPECT_NEAR(qRed(shown.pixel(0, 0)), qRed(expected.pixel(0, 0)), 1) << level;
            EXPECT_EQ(shown.pixel(0, 0),
                      qRgb(qRed(shown.pixel(0, 0)), qRed(shown.pixel(0, 0)), qRed(shown.pixel(0, 0))))
                << level;
        }
    }
    // Without the standard CMYK profile the CMYK half is left out, and the test still passes.
    const QByteArray cmyk = standardCmykProfile();
    if (cmyk.isEmpty())
        return;
    const QString file = dir_.filePath(QStringLiteral("cmyk.png"));
    ASSERT_TRUE(WriteImageFile(filled(qRgb(90, 90, 90)), file, 90, ImageMetadata().withIccProfile(cmyk)));
    // A CMYK profile does not describe the saved RGB pixels, so none is stored.
    EXPECT_TRUE(profileOf(file).isEmpty());
}

// The field's encoders carry a PNG's profile into their files; our readers find it there.
TEST_F(ColorProfiles, NewFormatsCarryTheirProfiles)
{
    const QString png = dir_.filePath("tagged.png");
    // Source for the external encoders: red pixels with the swapping profile attached.
    ASSERT_TRUE(WriteImageFile(filled(qRgb(255, 0, 0)), png, 100, ImageMetadata().withIccProfile(profile_)));
    ASSERT_EQ(profileOf(png), profile_);
    for (FieldFormat format : fieldFormats()) {
        // Formats whose encoder tool is missing are passed over without failing the test.
        if (!haveTool(format.encoder))
            continue;
        const QString out = dir_.filePath(QStringLiteral("tagged.") + format.extension);
        QStringList arguments = format.lossless(png, out);
        // For webp, the arguments are prefixed with -metadata icc to ask that encoder to keep the
        // profile.
        if (QLatin1String(format.extension) == QLatin1String("webp"))
            arguments = QStringList{"-metadata", "icc"} + arguments;
        ASSERT_TRUE(runTool(format.encoder, arguments)) << format.name;
        const QByteArray found = profileOf(out);
        EXPECT_EQ(found, profile_) << format.name;
        QImage picture;
        ASSERT_TRUE(readPicture(format.read, out, picture)) << format.name;
        // The return value is not checked here; the green pixel below shows whether the profile
        // was applied.
        convertToSrgb(picture, found);
        EXPECT_TRUE(looksGreen(picture.pixel(3, 3))) << format.name << " " << std::hex << picture.pixel(3, 3);
    }
}

// Phones tag Display P3 by code points instead of an ICC profile; a plain sRGB tag means no profile.
// (heif-enc of libheif 1.15 writes no code points, so only AVIF shows it here.)
TEST_F(ColorProfiles, CodePointTaggedPicturesGetTheirColourSpace)
{
    const QString png = dir_.filePath("orange.png");
    // Orange saved without any profile, so only the code points the encoder adds can name a colour
    // space.
    ASSERT_TRUE(filled(qRgb(200, 100, 50)).save(png));
    struct Case {
        const FieldFormat& format;
        QStringList displayP3;
        QStringList srgb;
    };
    // Only AVIF is tried; 12 and 13 are the Display P3 primaries and sRGB transfer code points, as
    // in CicpProfileTest.
    const Case cases[] = {
        {avifFormat(),
         {"--lossless", "--cicp", "12/13/0", png, dir_.filePath("p3.avif")},
         {"--lossless", png, dir_.filePath("srgb.avif")}},
    };
    for (const Case& c : cases) {
        if (!haveTool(c.format.encoder))
            continue;
        ASSERT_TRUE(runTool(c.format.encoder, c.displayP3)) << c.format.name;
        ASSERT_TRUE(runTool(c.format.encoder, c.srgb)) << c.format.name;
        // The output file is the last entry of each argument list.
        const QString p3 = c.displayP3.last();
        // A plain sRGB tag must give no profile at all.
        EXPECT_TRUE(profileOf(c.srgb.last()).isEmpty()) << c.format.name;
        const QByteArray profile = profileOf(p3);
        ASSERT_TRUE(describesRgb(profile)) << c.format.name;
        QImage picture;
        ASSERT_TRUE(readPicture(c.format.read, p3, picture)) << c.format.name;
        // The stored value is kept so it can be compared with the converted one.
        const QRgb stored = picture.pixel(2, 2);
        ASSERT_TRUE(convertToSrgb(picture, profile));
        // P3's red lies beyond sRGB's: the same numbers mean a redder orange.
        EXPECT_GT(qRed(picture.pixel(2, 2)), qRed(stored) + 5) << c.format.name;
        EXPECT_LT(qGreen(picture.pixel(2, 2)), qGreen(stored)) << c.format.name;
    }
}

TEST(CmykConversion, InkGoesThroughTheStandardPressProfile)
{
    if (standardCmykProfile().isEmpty())
        GTEST_SKIP() << "the standard CMYK profile (libgs-common) is not installed";
    // The second converter gets an RGB profile and true. The checks below expect its output from
    // complemented ink bytes to equal the plain converter's output from normal ones.
    const auto plain = CmykConversion::make({}, false);
    const auto adobe = CmykConversion::make(redGreenSwapProfile(), true);
    ASSERT_TRUE(plain && adobe);
    // Two four-byte pixels: the first is all zero and read as bare paper, the second has 255 in
    // the first channel only and is read as full cyan.
    const uchar paperAndCyan[] = {0, 0, 0, 0, 255, 0, 0, 0};
    // The byte complement of the cyan pixel.
    const uchar invertedCyan[] = {0, 255, 255, 255};
    QRgb out[2];
    QRgb inverted;
    plain->convertRow(paperAndCyan, out, 2);
    adobe->convertRow(invertedCyan, &inverted, 1);
    // Bare paper must come out near white and opaque.
    EXPECT_GT(qGray(out[0]), 245);
    EXPECT_EQ(qAlpha(out[0]), 255);
    // Press cyan is far from the formula's pure (0, 255, 255): its green is well below full.
    EXPECT_LT(qRed(out[1]), 60);
    EXPECT_LT(qGreen(out[1]), 200);
    EXPECT_GT(qBlue(out[1]), 180);
    EXPECT_EQ(inverted, out[1]);
}

} // namespace
