/*
 * Makes rasters opaque by compositing each pixel's straight alpha over white with rgbOverWhite,
 * either on a converted copy or in place.
 */
#include "image/io/OpaqueImage.h"

#include "image/io/OverWhite.h"

QImage toOpaqueRgb32(const QImage& image)
{
    // Without alpha, a plain conversion already yields opaque pixels.
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = row[x];
            row[x] = rgbOverWhite(uint(qRed(p)), uint(qGreen(p)), uint(qBlue(p)), uint(qAlpha(p)));
        }
    }
    // Every pixel now holds an opaque colour, so relabelling the buffer as RGB32 avoids a second
    // conversion.
    result.reinterpretAsFormat(QImage::Format_RGB32);
    return result;
}

void flattenOverWhite(QImage& raster)
{
    for (int y = 0; y < raster.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(raster.scanLine(y));
        for (int x = 0; x < raster.width(); ++x) {
            const QRgb p = row[x];
            row[x] = rgbOverWhite(uint(qRed(p)), uint(qGreen(p)), uint(qBlue(p)), uint(qAlpha(p)));
        }
    }
}
