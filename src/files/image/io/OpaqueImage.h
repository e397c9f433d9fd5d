#pragma once

#include <QImage>

// Any decoded picture as Format_RGB32 with every pixel opaque: transparency is composited over white.
QImage toOpaqueRgb32(const QImage& image);

// A Format_RGB32 raster whose top byte still holds each pixel's straight alpha, as a decoder wrote
// it, composited over white in place.
void flattenOverWhite(QImage& raster);
