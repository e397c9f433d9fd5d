#pragma once

#include <QImage>

// Quarter turns of the working raster; the result is Format_RGB32 with width and height swapped.
// Counter-clockwise: new pixel (x, y) is old pixel (oldWidth - 1 - y, x).
void RotateLeft(QImage& raster);
// Clockwise: new pixel (x, y) is old pixel (y, oldHeight - 1 - x).
void RotateRight(QImage& raster);

// The same, writing into `spare` when it already has the turned size and format and is not
// shared; afterwards `spare` holds the old raster. A fresh 24 MP frame costs several times the
// turn itself in first-touch page faults, so a caller that keeps `spare` turns without allocating.
void RotateLeft(QImage& raster, QImage& spare);
void RotateRight(QImage& raster, QImage& spare);
