/*
 * Saves large noise pictures as PNG and TIFF through WriteImageFile and checks that every pixel,
 * the ICC profile and the metadata come back. cameraMetadata builds the metadata by writing a
 * camera-like JPEG, adding markers of all three kinds with Exiv2, and reading it back with an
 * Adobe RGB profile attached. valueOf and the libtiff helpers then inspect the saved files
 * directly. A second test saves tiny and very wide pictures without metadata and expects the
 * pixels and the resolution to survive.
 */
#include "image/io/ImageIoTestSupport.h"

#include "image/io/ImageWriter.h"
#include "image/meta/ImageMetadata.h"
#include "image/source/PictureSource.h"

#include <QColorSpace>
#include <QTemporaryDir>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <tiffio.h>

#include <string>

namespace {

// Picks the collection by the key's prefix; any key that is neither Exif nor IPTC is looked up as
// XMP. An absent key gives an empty string.
std::string valueOf(const Exiv2::Image& image, const std::string& key)
{
    if (key.rfind("Exif.", 0) == 0) {
        const auto it = image.exifData().findKey(Exiv2::ExifKey(key));
        return it == image.exifData().end() ? std::string() : it->toString();
    }
    if (key.rfind("Iptc.", 0) == 0) {
        const auto it = image.iptcData().findKey(Exiv2::IptcKey(key));
        return it == image.iptcData().end() ? std::string() : it->toString();
    }
    const auto it = image.xmpData().findKey(Exiv2::XmpKey(key));
    return it == image.xmpData().end() ? std::string() : it->toString();
}

// One or more markers per kind of metadata, including a GPS entry, each compared one by one after
// every save.
const std::pair<std::string, std::string> kMarkers[] = {
    {"Exif.Image.Artist", "Ada Marker"},
    {"Exif.Image.Make", "Phone"},
    {"Exif.Photo.DateTimeOriginal", "2024:05:06 07:08:09"},
    {"Exif.GPSInfo.GPSLatitudeRef", "N"},
    {"Iptc.Application2.Copyright", "IPTC Marker"},
    {"Xmp.xmp.CreatorTool", "XMP Marker"},
};

// Metadata of every kind and a profile that is not sRGB, as a camera file carries them.
ImageMetadata cameraMetadata(const QString& folder)
{
    const QString file = folder + QStringLiteral("/camera.jpg");
    EXPECT_TRUE(WriteImageFile(noise(16, 16), file, 90));
    auto image = Exiv2::ImageFactory::open(file.toStdString());
    image->readMetadata();
    for (const auto& [key, value] : kMarkers) {
        if (key.rfind("Exif.", 0) == 0)
            image->exifData()[key] = value;
        else if (key.rfind("Iptc.", 0) == 0)
            image->iptcData()[key] = value;
        else
            image->xmpData()[key] = value;
    }
    image->writeMetadata();
    // Adobe RGB is attached to the metadata after reading, so a saved file that loses the profile
    // or falls back to sRGB fails the profile comparison.
    return ImageMetadata::readFrom(file).withIccProfile(QColorSpace(QColorSpace::AdobeRgb).iccProfile());
}

// Dots per metre as the TIFF's first directory gives them, or 0.
int tiffDotsPerMeterX(const QString& file)
{
    TIFF* tiff = TIFFOpen(file.toLocal8Bit().constData(), "r");
    if (tiff == nullptr)
        return 0;
    float resolution = 0;
    uint16_t unit = 0;
    TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &resolution);
    // A missing unit tag reads as the TIFF default of inches. Only centimetre values are
    // converted: 118.11 dots per cm times 100 gives 11811. Any other unit gives 0, so the
    // resolution test requires the writer to store centimetres.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    TIFFClose(tiff);
    return unit == RESUNIT_CENTIMETER ? qRound(resolution * 100) : 0;
}

int tiffDirectories(const QString& file)
{
    // Clearing the warning handler is global to libtiff, so it silences warnings for every later
    // call, not only this one.
    TIFFSetWarningHandler(nullptr);
    TIFF* tiff = TIFFOpen(file.toLocal8Bit().constData(), "r");
    if (tiff == nullptr)
        return 0;
    const int count = TIFFNumberOfDirectories(tiff);
    TIFFClose(tiff);
    return count;
}

// Odd width (rows of an odd number of bytes) and tall enough for several TIFF strips, the last
// one short; pixels that do not repeat, so a shifted row or strip shows.
TEST(StreamedSave, PngAndTiffKeepEveryPixelTheProfileAndTheMetadata)
{
    QTemporaryDir dir;
    const ImageMetadata metadata = cameraMetadata(dir.path());
    ASSERT_FALSE(metadata.isEmpty());
    const QImage picture = noise(333, 901, 7);
    for (const char* name : {"saved.png", "saved.tif"}) {
        SCOPED_TRACE(name);
        const QString saved = dir.filePath(QLatin1String(name));
        QString reason;
        ASSERT_TRUE(WriteImageFile(picture, saved, 100, metadata, &reason)) << reason.toStdString();
        QImage reread;
        ASSERT_TRUE(LoadBitmap(saved, reread, &reason)) << reason.toStdString();
        // Both sides are converted to RGB32, so only the pixels are compared and not the stored
        // pixel format.
        EXPECT_EQ(reread.convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(ImageMetadata::readFrom(saved).iccProfile(), metadata.iccProfile());
        auto image = Exiv2::ImageFactory::open(saved.toStdString());
        image->readMetadata();
        for (const auto& [key, value] : kMarkers)
            EXPECT_EQ(valueOf(*image, key), value) << key;
        // The pixel width must come from the saved picture, 333, not from the 16 by 16 camera
        // file.
        EXPECT_EQ(valueOf(*image, "Exif.Photo.PixelXDimension"), "333");
    }
    // Exactly one directory: the TIFF must hold the picture and no extra page.
    EXPECT_EQ(tiffDirectories(dir.filePath("saved.tif")), 1);
}

// A single pixel, a single strip, and rows of 12003 bytes, several to a strip.
TEST(StreamedSave, WithoutMetadataThePicturesStillRoundTrip)
{
    QTemporaryDir dir;
    for (const QSize size : {QSize(1, 1), QSize(5, 3), QSize(4001, 70)}) {
        QImage picture = noise(size.width(), size.height(), 3);
        picture.setDotsPerMeterX(11811); // 300 dpi
        picture.setDotsPerMeterY(11811);
        for (const char* name : {"plain.png", "plain.tif"}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(size.width()));
            const QString saved = dir.filePath(QLatin1String(name));
            ASSERT_TRUE(WriteImageFile(picture, saved, 100));
            QImage reread;
            ASSERT_TRUE(LoadBitmap(saved, reread));
            EXPECT_EQ(reread.convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
        }
        // Checked once per size after both saves, on the TIFF only.
        EXPECT_EQ(tiffDotsPerMeterX(dir.filePath("plain.tif")), 11811) << "the resolution goes with the pixels";
    }
}

} // namespace
