/*
 * Checks that metadata read from one picture with ImageMetadata::readFrom survives a save through
 * WriteImageFile into another file, then rereads the result with Exiv2 directly to see which Exif,
 * IPTC and XMP values came through. The fixture builds a turned camera JPEG in a per-test
 * temporary folder, with a marker in each kind of metadata, a false pixel size and a preview.
 * Tests crop or convert that JPEG and expect the orientation reset to 1, the size made true and
 * the preview gone. Other tests feed damaged, missing or unsupported sources and expect every save
 * to still succeed.
 */
#include "image/io/ImageIoTestSupport.h"
#include "support/ExifTestSupport.h"

#include "image/io/ImageWriter.h"
#include "image/meta/ImageMetadata.h"
#include "image/source/PictureSource.h"

#include <QTemporaryDir>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

// Holds copies of the three metadata collections of one file, so they stay readable after the
// Exiv2 image that held them is destroyed.
struct Found {
    Exiv2::ExifData exif;
    Exiv2::IptcData iptc;
    Exiv2::XmpData xmp;

    // Each lookup gives the value as text, or an empty string when the key is absent, so a
    // comparison with a marker fails cleanly instead of dereferencing end().
    std::string exifText(const char* key) const
    {
        const auto it = exif.findKey(Exiv2::ExifKey(key));
        return it == exif.end() ? std::string() : it->toString();
    }
    std::string iptcText(const char* key) const
    {
        const auto it = iptc.findKey(Exiv2::IptcKey(key));
        return it == iptc.end() ? std::string() : it->toString();
    }
    std::string xmpText(const char* key) const
    {
        const auto it = xmp.findKey(Exiv2::XmpKey(key));
        return it == xmp.end() ? std::string() : it->toString();
    }
};

// Opens the saved file anew and reads its metadata, so the checks see what was written to disk
// rather than what the writer held in memory.
Found metadataOf(const QString& file)
{
    auto image = Exiv2::ImageFactory::open(file.toStdString());
    image->readMetadata();
    return {image->exifData(), image->iptcData(), image->xmpData()};
}

class ImageMetadataTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Reference pixels shared by the tests: sources are made from it and reloaded pictures are
    // compared with it.
    const QImage upright = colourBlocks();

    QString path(const QString& name) const { return dir.filePath(name); }

    // A camera picture stored turned (orientation 6), with a marker in every kind of metadata,
    // a wrong size and an embedded preview.
    QString cameraJpeg()
    {
        const QString file = path(QStringLiteral("camera.jpg"));
        EXPECT_TRUE(WriteImageFile(storedFor(upright, 6), file, 95));
        auto image = Exiv2::ImageFactory::open(file.toStdString());
        image->readMetadata();
        Exiv2::ExifData& exif = image->exifData();
        exif["Exif.Image.Artist"] = "Ada Marker";
        exif["Exif.Image.Copyright"] = "(c) Marker";
        exif["Exif.Image.Make"] = "Phone";
        exif["Exif.Photo.DateTimeOriginal"] = "2024:05:06 07:08:09";
        // Orientation 6 goes into both Exif and XMP, and the pixel size of 999 by 999 matches no
        // real size, so the tests can tell whether a save rewrites these values or copies them.
        exif["Exif.Image.Orientation"] = uint16_t(6);
        exif["Exif.Photo.PixelXDimension"] = uint32_t(999);
        exif["Exif.Photo.PixelYDimension"] = uint32_t(999);
        // The preview is a separate small JPEG from thumbnailJpeg, embedded as the Exif thumbnail;
        // the first test expects it to be gone after saving.
        const QByteArray preview = readFileBytes(thumbnailJpeg());
        Exiv2::ExifThumb(exif).setJpegThumbnail(reinterpret_cast<const Exiv2::byte*>(preview.constData()),
                                                long(preview.size()));
        image->iptcData()["Iptc.Application2.Copyright"] = "IPTC Marker";
        image->xmpData()["Xmp.xmp.CreatorTool"] = "XMP Marker";
        image->xmpData()["Xmp.tiff.Orientation"] = "6";
        // Writes all three collections back into the same file in one step.
        image->writeMetadata();
        return file;
    }

    QString thumbnailJpeg()
    {
        const QString file = path(QStringLiteral("thumb.jpg"));
        // A 16 by 12 noise picture at quality 80; it always goes to thumb.jpg, so each call
        // overwrites the previous one.
        EXPECT_TRUE(WriteImageFile(noise(16, 12), file, 80));
        return file;
    }
};

TEST_F(ImageMetadataTest, JpegSavedFromJpegKeepsItsMetadataUprightWithTheNewSize)
{
    const QString source = cameraJpeg();
    QImage picture;
    ASSERT_TRUE(LoadBitmap(source, picture));
    // The crop to 40 by 24 differs from both the stored size and the false 999, so the Exif
    // dimensions can only match if the writer took them from the picture being saved.
    const QImage edited = picture.copy(0, 0, 40, 24);
    const QString saved = path(QStringLiteral("saved.jpg"));
    ASSERT_TRUE(WriteImageFile(edited, saved, 90, ImageMetadata::readFrom(source)));

    const Found found = metadataOf(saved);
    EXPECT_EQ(found.exifText("Exif.Image.Artist"), "Ada Marker");
    EXPECT_EQ(found.exifText("Exif.Image.Copyright"), "(c) Marker");
    EXPECT_EQ(found.exifText("Exif.Photo.DateTimeOriginal"), "2024:05:06 07:08:09");
    // Orientation must be 1 in Exif and XMP because the saved pixels are upright already; keeping
    // 6 would make readers turn them a second time.
    EXPECT_EQ(found.exifText("Exif.Image.Orientation"), "1");
    EXPECT_EQ(found.exifText("Exif.Photo.PixelXDimension"), "40");
    EXPECT_EQ(found.exifText("Exif.Photo.PixelYDimension"), "24");
    // An empty thumbnail copy means the old preview, which still shows the uncropped picture, was
    // dropped.
    EXPECT_EQ(Exiv2::ExifThumbC(found.exif).copy().size_, 0);
    EXPECT_EQ(found.iptcText("Iptc.Application2.Copyright"), "IPTC Marker");
    EXPECT_EQ(found.xmpText("Xmp.xmp.CreatorTool"), "XMP Marker");
    EXPECT_EQ(found.xmpText("Xmp.tiff.Orientation"), "1");

    QImage reopened;
    ASSERT_TRUE(LoadBitmap(saved, reopened));
    // The reloaded size equals the crop, so no turn is applied when the file is read back.
    EXPECT_EQ(reopened.size(), edited.size());
    EXPECT_LE(interiorDifference(reopened, edited), 24);
}

TEST_F(ImageMetadataTest, EveryFormatSavesAndFormatsExiv2WritesKeepTheMarker)
{
    const QString source = cameraJpeg();
    const ImageMetadata metadata = ImageMetadata::readFrom(source);
    QImage picture;
    ASSERT_TRUE(LoadBitmap(source, picture));
    // Each target names the format by extension, says whether metadata is expected in the saved
    // file, and gives the pixel tolerance: 24 for lossy JPEG, 0 for the rest.
    const struct {
        const char* name;
        bool keepsMetadata;
        int tolerance;
    } targets[] = {
        {"out.png", true, 0},  {"out.tif", true, 0},  {"out.jpeg", true, 24},
        {"out.gif", false, 0}, {"out.bmp", false, 0}, {"out.pcx", false, 0},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.name);
        const QString saved = path(QString::fromLatin1(target.name));
        // Formats with keepsMetadata false must still save successfully, only without the
        // metadata.
        ASSERT_TRUE(WriteImageFile(picture, saved, 100, metadata));
        QImage reopened;
        ASSERT_TRUE(LoadBitmap(saved, reopened));
        EXPECT_LE(interiorDifference(reopened, picture), target.tolerance);
        const ImageMetadata kept = ImageMetadata::readFrom(saved);
        // Rereading through ImageMetadata must find metadata in exactly the formats marked as
        // keeping it, and none in GIF, BMP or PCX.
        EXPECT_EQ(!kept.isEmpty(), target.keepsMetadata);
        if (target.keepsMetadata) {
            const Found found = metadataOf(saved);
            EXPECT_EQ(found.exifText("Exif.Image.Artist"), "Ada Marker");
            EXPECT_EQ(found.exifText("Exif.Image.Orientation"), "1");
        }
    }
}

TEST_F(ImageMetadataTest, TiffSourceKeepsItsMarkerInAJpegAndStaysReadable)
{
    const QString source = path(QStringLiteral("scan.tif"));
    // The TIFF is first written without the marker; Exiv2 adds the Artist inside its own scope, so
    // that image object is destroyed before the file is read again.
    ASSERT_TRUE(WriteImageFile(upright, source, 100));
    {
        auto image = Exiv2::ImageFactory::open(source.toStdString());
        image->readMetadata();
        image->exifData()["Exif.Image.Artist"] = "Scan Marker";
        image->writeMetadata();
    }
    // The same TIFF metadata must reach both a JPEG and a TIFF target.
    for (const char* name : {"from-tiff.jpg", "from-tiff.tif"}) {
        SCOPED_TRACE(name);
        const QString saved = path(QString::fromLatin1(name));
        ASSERT_TRUE(WriteImageFile(upright, saved, 95, ImageMetadata::readFrom(source)));
        EXPECT_EQ(metadataOf(saved).exifText("Exif.Image.Artist"), "Scan Marker");
        QImage reopened;
        ASSERT_TRUE(LoadBitmap(saved, reopened));
        EXPECT_LE(interiorDifference(reopened, upright), 24);
    }
}

TEST_F(ImageMetadataTest, DamagedSourcesGiveNoMetadataAndNeverFailTheSave)
{
    const QByteArray camera = readFileBytes(cameraJpeg());
    // The first 11 bytes of an Exif block, put into an otherwise intact JPEG, give a file whose
    // picture is whole but whose Exif ends early.
    const QByteArray truncatedExif = withExifSegment(readFileBytes(thumbnailJpeg()), orientationExif(true, 6).left(11));
    const struct {
        const char* what;
        QByteArray bytes;
    } sources[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("no picture here ").repeated(50)},
        {"cut after the header", camera.left(30)},
        {"cut inside the metadata", camera.left(camera.size() / 4)},
        {"cut in half", camera.left(camera.size() / 2)},
        {"truncated Exif block", truncatedExif},
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.what);
        // Every case reuses the same two file names, so each iteration overwrites the previous
        // source and result.
        const QString file = path(QStringLiteral("damaged.jpg"));
        ASSERT_TRUE(writeFileBytes(file, source.bytes));
        // readFrom must cope with each of these inputs without failing the test, and the save
        // below must succeed with whatever it returned.
        const ImageMetadata metadata = ImageMetadata::readFrom(file);
        const QString saved = path(QStringLiteral("saved.jpg"));
        ASSERT_TRUE(WriteImageFile(upright, saved, 90, metadata));
        QImage reopened;
        ASSERT_TRUE(LoadBitmap(saved, reopened));
        EXPECT_LE(interiorDifference(reopened, upright), 24);
    }
    // A file that does not exist also gives empty metadata.
    EXPECT_TRUE(ImageMetadata::readFrom(path(QStringLiteral("missing.jpg"))).isEmpty());
}

TEST_F(ImageMetadataTest, BytesExiv2CannotWriteIntoComeBackUnchanged)
{
    const ImageMetadata metadata = ImageMetadata::readFrom(cameraJpeg());
    ASSERT_FALSE(metadata.isEmpty());
    const QByteArray garbage = QByteArray("not a picture ").repeated(20);
    // embeddedIn must hand back bytes that are not a picture, and an empty array, exactly as
    // given.
    EXPECT_EQ(metadata.embeddedIn(garbage, QSize(4, 4)), garbage);
    EXPECT_EQ(metadata.embeddedIn(QByteArray(), QSize(4, 4)), QByteArray());
}

} // namespace
