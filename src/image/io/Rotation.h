#pragma once

#include <QImage>

// Quarter turns of the working raster; the result is Format_RGB32 with width and height swapped.
// Counter-clockwise: new pixel (x, y) is old pixel (oldWidth - 1 - y, x).
void RotateLeft(QImage& raster);
// Clockwise: new pixel (x, y) is old pixel (y, oldHeight - 1 - x).
void RotateRight(QImage& raster);
