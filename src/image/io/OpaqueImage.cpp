/*
 * Flattens any picture to opaque Format_RGB32: pictures with an alpha channel are blended over
 * white pixel by pixel, and the others are only converted.
 */
#include "image/io/OpaqueImage.h"

namespace {

inline uint blendOverWhite(uint channel, uint alpha)
{
    // This is channel*a/255 + 255*(255-a)/255, rounded. Alpha 255 keeps the channel and alpha 0
    // gives 255; channel 0 at alpha 128 gives (32385+127)/255 = 127.
    return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
}

QImage compositeOverWhite(const QImage& image)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    for (int y = 0; y < result.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = row[x];
            const uint a = uint(qAlpha(p));
            row[x] = qRgb(int(blendOverWhite(uint(qRed(p)), a)), int(blendOverWhite(uint(qGreen(p)), a)),
                          int(blendOverWhite(uint(qBlue(p)), a)));
        }
    }
    result.reinterpretAsFormat(QImage::Format_RGB32);
    return result;
}

} // namespace

QImage toOpaqueRgb32(const QImage& image)
{
    if (image.hasAlphaChannel())
        return compositeOverWhite(image);
    return image.convertToFormat(QImage::Format_RGB32);
}
