/*
 * Chooses a decoder by the file's lower-cased extension, runs it, and only after it succeeds turns
 * the picture upright by its EXIF orientation; any exception that escapes either step becomes a
 * false return with a reason.
 */
#include "image/io/LoadBitmap.h"

#include "image/io/BmpReader.h"
#include "image/io/FailureReason.h"
#include "image/io/GifReader.h"
#include "image/io/JpegReader.h"
#include "image/io/PngReader.h"
#include "image/io/TiffReader.h"
#include "image/meta/ExifOrientation.h"
#include "image/pcx/TPCXImage.h"

#include <QFileInfo>

#include <new>

namespace {

bool readPcx(const QString& path, QImage& image, QString* reason)
{
    return TPCXImage::readFile(path, image, reason);
}

// QFileInfo's suffix is the text after the last dot, so "Photo.JPG" gives "jpg" and "a.b.tif"
// gives "tif"; a name with no dot fails as an unknown extension.
bool readByExtension(const QString& file, QImage& bitmap, QString* reason)
{
    const QString ext = QFileInfo(file).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return readJpegFile(file, bitmap, reason);
    if (ext == QLatin1String("png"))
        return readPngFile(file, bitmap, reason);
    if (ext == QLatin1String("gif"))
        return readGifFile(file, bitmap, reason);
    if (ext == QLatin1String("tif") || ext == QLatin1String("tiff"))
        return readTiffFile(file, bitmap, reason);
    if (ext == QLatin1String("bmp"))
        return readBmpFile(file, bitmap, reason);
    if (ext == QLatin1String("pcx"))
        return readPcx(file, bitmap, reason);
    return failWith(reason, "Unknown file extension");
}

} // namespace

bool LoadBitmap(const QString& file, QImage& bitmap, QString* reason)
{
    try {
        if (!readByExtension(file, bitmap, reason))
            return false;
        applyExifOrientation(file, bitmap);
        return true;
    } catch (const std::bad_alloc&) {
        return failWith(reason, "Not enough memory");
    } catch (...) {
        return failWith(reason, "Unexpected error while reading");
    }
}
