/*
 * Gathers a picture file's facts without a full decode: the format by content, the size from the
 * header, then the orientation, a description of the colour profile, the camera, the lens and the
 * capture time from the metadata. The header size is turned upright for formats turned by EXIF.
 * Only when the header gives no size is the picture decoded through loadPicture, whose answer is
 * already upright.
 */
#include "image/source/PictureFacts.h"

#include "image/color/ColorTransforms.h"
#include "image/common/EncodedBytes.h"
#include "image/common/ImageLimits.h"
#include "image/io/PictureHeader.h"
#include "image/meta/ExifOrientation.h"
#include "image/meta/ImageMetadata.h"
#include "image/source/PictureSource.h"
#include "names/NativeNames.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString cameraOf(const ImageMetadata& metadata)
{
    const QString make = metadata.exifText("Exif.Image.Make");
    const QString model = metadata.exifText("Exif.Image.Model");
    // Most cameras repeat the maker in the model's name.
    if (model.startsWith(make, Qt::CaseInsensitive))
        return model;
    // Reached only with a non-empty make; trimmed() drops the lone space when the model is empty,
    // so make "X" with no model gives "X".
    return (make + QLatin1Char(' ') + model).trimmed();
}

// The size as the picture source would give it: JPEG and TIFF turned by their orientation.
QSize uprightHeaderSize(QFile& device, PictureFacts& facts)
{
    const QSize stored = readHeaderSize(facts.format, device, encodedBytesLimit(imageAllocationLimit()));
    // Rewinds so that the orientation is read from the start of the file.
    device.seek(0);
    if (!turnedByExif(facts.format))
        return stored;
    facts.orientation = readExifOrientation(device);
    return transposesPicture(facts.orientation) ? stored.transposed() : stored;
}

} // namespace

bool readPictureFacts(const QString& file, PictureFacts& facts, QString* reason)
{
    QFile device;
    if (!openNamedFile(device, file, QIODevice::ReadOnly, reason))
        return false;
    facts.format = detectPictureFormat(device, QFileInfo(file).suffix().toLower());
    if (facts.format == PictureFormat::Unknown) {
        if (reason)
            *reason = QStringLiteral("Unknown file extension");
        return false;
    }
    facts.size = uprightHeaderSize(device, facts);
    if (facts.size.isEmpty()) {
        const LoadedPicture decoded = loadPicture({file, {}, {}});
        if (!decoded.ok()) {
            if (reason)
                *reason = decoded.reason;
            return false;
        }
        facts.size = decoded.image.size();
    }
    const ImageMetadata metadata = ImageMetadata::readFrom(file);
    // Formats turned by EXIF already took their orientation from the header. Others take it from
    // the metadata, where a missing tag reads as 0 and is reset to 1 below.
    if (!turnedByExif(facts.format))
        facts.orientation = metadata.exifText("Exif.Image.Orientation").toInt();
    if (facts.orientation < 1 || facts.orientation > 8)
        facts.orientation = 1;
    facts.profile = profileDescription(metadata.iccProfile());
    facts.camera = cameraOf(metadata);
    facts.lens = metadata.exifText("Exif.Photo.LensModel");
    facts.taken = metadata.exifText("Exif.Photo.DateTimeOriginal");
    return true;
}
