#pragma once

#include <QImage>

// Any decoded picture as Format_RGB32 with every pixel opaque: transparency is composited over white.
QImage toOpaqueRgb32(const QImage& image);
