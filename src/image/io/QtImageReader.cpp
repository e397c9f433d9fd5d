/*
 * Decodes with Qt's image reader for one named format, setting the process-wide allocation limit
 * first, and flattens the result to opaque RGB32, assigning to bitmap only on success.
 */
#include "image/io/QtImageReader.h"

#include "image/io/ImageLimits.h"
#include "image/io/OpaqueImage.h"

#include <QFile>
#include <QImageReader>

bool readWithQt(QIODevice& device, const QByteArray& format, QImage& bitmap)
{
    QImageReader::setAllocationLimit(kImageAllocationLimitMb);
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    // Pixels come as stored, with no orientation applied.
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

bool readFileWithQt(const QString& file, const QByteArray& format, QImage& bitmap)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) && readWithQt(in, format, bitmap);
}
