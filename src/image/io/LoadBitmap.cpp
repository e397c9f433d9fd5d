#include "image/io/LoadBitmap.h"

#include "image/io/BmpReader.h"
#include "image/io/GifReader.h"
#include "image/io/JpegReader.h"
#include "image/io/QtImageReader.h"
#include "image/meta/ExifOrientation.h"
#include "image/pcx/TPCXImage.h"

#include <QFileInfo>

namespace {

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
        return readFileWithQt(file, "png", bitmap);
    if (ext == QLatin1String("gif"))
        return readGifFile(file, bitmap);
    if (ext == QLatin1String("tif") || ext == QLatin1String("tiff"))
        return readFileWithQt(file, "tiff", bitmap);
    if (ext == QLatin1String("bmp"))
        return readBmpFile(file, bitmap);
    if (ext == QLatin1String("pcx"))
        return readPcx(file, bitmap);
    return false;
}

} // namespace

bool LoadBitmap(const QString& file, QImage& bitmap)
{
    try {
        if (!readByExtension(file, bitmap))
            return false;
        applyExifOrientation(file, bitmap);
        return true;
    } catch (...) {
        return false;
    }
}
