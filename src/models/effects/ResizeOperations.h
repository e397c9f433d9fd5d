#pragma once

#include <QImage>
#include <QString>

class TQShapeList;

// The raster stretched to the size by nearest neighbour (each pixel takes the source pixel
// under its centre; no filtering). Sizes below 1 become 1. A null image when it cannot be made.
QImage ResizeRaster(const QImage& Raster, QSize Size);

// Every shape point scaled by the single-precision factors, rounded ties-to-even.
void scaleShapesForResize(TQShapeList& QShapes, float ScaleX, float ScaleY);

// The whole resize: the raster stretched and the shapes scaled with it. False, with nothing
// changed, when the new raster cannot be made.
bool ResizePicture(QImage& Raster, TQShapeList& QShapes, QSize Size);

// What the program says when a resize cannot allocate its raster.
QString resizeFailedText(QSize Size);

// The other side of a proportional size: Round(typed / from · to), ties-to-even.
int proportionalSide(int Typed, int From, int To);
