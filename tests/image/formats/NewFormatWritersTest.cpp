/*
 * Checks the WebP and AVIF writers from both ends. Files written by WriteImageFile must decode in
 * the formats' own tools and in this program's readers, and metadata must travel into and out of
 * them. Each parameterised case gives a save its quality, the decoder's arguments and two
 * tolerances on channel differences. describedPicture prepares a JPEG with EXIF and XMP through
 * Exiv2 and returns the ImageMetadata read from it, which the metadata tests then hand to the
 * writer.
 */
#include "image/formats/FieldTools.h"
#include "image/io/ImageIoTestSupport.h"
#include "image/io/ImageWriter.h"
#include "image/meta/ImageMetadata.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>

namespace {

struct SaveCase {
    const char* name;
    const char* extension;
    int quality;
    // The format's own decoder, and how it writes a file Qt reads.
    const char* decoder;
    // Builds the decoder's argument list from the saved file and the path the decoder should
    // write.
    QStringList (*decode)(const QString& in, const QString& out);
    const char* decodedExtension;
    // Bounds on the mean and on the largest channel difference; a largest of 255 can never be
    // exceeded, so the lossy cases check only the mean.
    double meanTolerance;
    int maxTolerance;
};

QStringList dwebp(const QString& in, const QString& out)
{
    // dwebp is asked for a PPM, which Qt can read.
    return {"-quiet", in, "-ppm", "-o", out};
}

QStringList avifdec(const QString& in, const QString& out)
{
    return {in, out};
}

// WebP at quality 100 must come back exactly; the other three saves are held only to their bounds.
const SaveCase kSaves[] = {
    {"webp_lossless", "webp", 100, "dwebp", dwebp, "ppm", 0.0, 0},
    {"webp_lossy", "webp", 80, "dwebp", dwebp, "ppm", 5.0, 255},
    {"avif_default", "avif", 100, "avifdec", avifdec, "png", 2.0, 255},
    {"avif_low", "avif", 30, "avifdec", avifdec, "png", 6.0, 255},
};

class NewFormatSaves : public testing::TestWithParam<SaveCase> {};

TEST_P(NewFormatSaves, SavesOpenInTheFormatsOwnDecoder)
{
    const SaveCase& save = GetParam();
    if (!haveTool(save.decoder))
        GTEST_SKIP() << save.decoder << " is not installed";
    QTemporaryDir dir;
    const QImage source = photoLike(65, 43);
    const QString file = dir.filePath(QStringLiteral("saved.") + save.extension);
    QString reason;
    // Saved with empty metadata, so only the pixels are under test.
    ASSERT_TRUE(WriteImageFile(source, file, save.quality, {}, &reason)) << reason.toStdString();
    const QString decoded = dir.filePath(QStringLiteral("decoded.") + save.decodedExtension);
    ASSERT_TRUE(runTool(save.decoder, save.decode(file, decoded)));
    const QImage picture = QImage(decoded).convertToFormat(QImage::Format_RGB32);
    EXPECT_LE(meanChannelDifference(picture, source), save.meanTolerance);
    EXPECT_LE(maxChannelDifference(picture, source), save.maxTolerance);
}

INSTANTIATE_TEST_SUITE_P(Formats, NewFormatSaves, testing::ValuesIn(kSaves),
                         [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST(NewFormatSaves, OurReadersOpenOurSaves)
{
    QTemporaryDir dir;
    const QImage source = photoLike(31, 17);
    // Quality 100 WebP must read back exactly through readWebp, while AVIF at the same quality is
    // held only to a mean bound.
    ASSERT_TRUE(WriteImageFile(source, dir.filePath("a.webp"), 100));
    ASSERT_TRUE(WriteImageFile(source, dir.filePath("a.avif"), 100));
    QImage webp, avif;
    ASSERT_TRUE(readPicture(readWebp, dir.filePath("a.webp"), webp));
    ASSERT_TRUE(readPicture(readAvif, dir.filePath("a.avif"), avif));
    EXPECT_EQ(maxChannelDifference(webp, source), 0);
    EXPECT_LT(meanChannelDifference(avif, source), 2.0);
}

// A JPEG whose EXIF names an artist and whose XMP a title, as a camera or an editor leaves them.
ImageMetadata describedPicture(const QString& jpeg)
{
    // Writes a plain JPEG, then replaces its EXIF and XMP wholesale with Exiv2, so the file ends
    // up with just an artist, an orientation of 6 and a title.
    EXPECT_TRUE(WriteImageFile(photoLike(16, 16), jpeg, 90));
    auto image = Exiv2::ImageFactory::open(jpeg.toStdString());
    image->readMetadata();
    Exiv2::ExifData exif;
    exif["Exif.Image.Artist"] = "Ada Field";
    exif["Exif.Image.Orientation"] = uint16_t(6);
    Exiv2::XmpData xmp;
    xmp["Xmp.dc.title"] = "Harbour at dawn";
    image->setExifData(exif);
    image->setXmpData(xmp);
    image->writeMetadata();
    return ImageMetadata::readFrom(jpeg);
}

TEST(NewFormatSaves, MetadataTravelsIntoWebpAndAvif)
{
    QTemporaryDir dir;
    const ImageMetadata metadata = describedPicture(dir.filePath("camera.jpg"));
    ASSERT_FALSE(metadata.isEmpty());
    for (const char* extension : {"webp", "avif"}) {
        const QString file = dir.filePath(QStringLiteral("saved.") + extension);
        ASSERT_TRUE(WriteImageFile(photoLike(24, 20), file, 90, metadata)) << extension;
        // The strings are searched for in the raw bytes, which shows they were written but not in
        // which block.
        const QByteArray bytes = readFileBytes(file);
        EXPECT_TRUE(bytes.contains("Ada Field")) << extension;
        EXPECT_TRUE(bytes.contains("Harbour at dawn")) << extension;
        QImage picture;
        // The saved picture is upright: its orientation no longer turns it.
        ASSERT_TRUE(
            readPicture(QLatin1String(extension) == QLatin1String("webp") ? readWebp : readAvif, file, picture));
        EXPECT_EQ(picture.size(), QSize(24, 20)) << extension;
    }
}

// A phone's HEIC or a web AVIF keeps its EXIF when saved as JPEG.
TEST(NewFormatSaves, MetadataOfAvifFilesIsReadForSaving)
{
    QTemporaryDir dir;
    const QString avif = dir.filePath("phone.avif");
    // The AVIF is saved with the JPEG's metadata, then its own metadata is read back and passed to
    // a JPEG save, so the artist must make both crossings.
    ASSERT_TRUE(WriteImageFile(photoLike(24, 20), avif, 90, describedPicture(dir.filePath("camera.jpg"))));
    const ImageMetadata metadata = ImageMetadata::readFrom(avif);
    ASSERT_FALSE(metadata.isEmpty());
    const QString jpeg = dir.filePath("saved.jpg");
    ASSERT_TRUE(WriteImageFile(photoLike(24, 20), jpeg, 90, metadata));
    EXPECT_TRUE(readFileBytes(jpeg).contains("Ada Field"));
}

} // namespace
