#include "image/io/LoadBitmap.h"

#include "image/pcx/TPCXImage.h"

#include "image/io/GifReader.h"
#include "image/io/ImageLimits.h"
#include "image/io/JpegReader.h"
#include "image/io/OpaqueImage.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// The reader is pinned to the format the extension names: a misnamed file fails.
bool readWithQt(const QString& file, const QByteArray& format, QImage& bitmap)
{
    QImageReader::setAllocationLimit(kImageAllocationLimitMb);
    QImageReader reader(file, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    QImage image;
    if (!reader.read(&image))
        return false;
    QImage opaque = toOpaqueRgb32(image);
    if (opaque.isNull())
        return false;
    bitmap = opaque;
    return true;
}

bool readPcx(const QString& path, QImage& image)
{
    return TPCXImage::readFile(path, image);
}

bool readByExtension(const QString& file, QImage& bitmap)
{
    const QString ext = QFileInfo(file).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return readJpegFile(file, bitmap);
    if (ext == QLatin1String("png"))
        return readWithQt(file, "png", bitmap);
    if (ext == QLatin1String("gif"))
        return readGifFile(file, bitmap);
    if (ext == QLatin1String("tif") || ext == QLatin1String("tiff"))
        return readWithQt(file, "tiff", bitmap);
    if (ext == QLatin1String("bmp"))
        return readWithQt(file, "bmp", bitmap);
    if (ext == QLatin1String("pcx"))
        return readPcx(file, bitmap);
    return false;
}

} // namespace

bool LoadBitmap(const QString& file, QImage& bitmap)
{
    try {
        return readByExtension(file, bitmap);
    } catch (...) {
        return false;
    }
}
