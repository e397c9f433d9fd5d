#pragma once

#include <QImage>

class TQShapeList;

// The raster stretched to the size by nearest neighbour (each pixel takes the source pixel
// under its centre; no filtering). Sizes below 1 become 1. A null image when it cannot be made.
QImage ResizeRaster(const QImage& Raster, QSize Size);

// Every shape point scaled by the single-precision factors, rounded ties-to-even.
void scaleShapesForResize(TQShapeList& QShapes, float ScaleX, float ScaleY);

// The other side of a proportional size: Round(typed / from · to), ties-to-even.
int proportionalSide(int Typed, int From, int To);
