#pragma once

#include "image/ColorValue.h"

#include <QImage>
#include <QRect>

class TQCropShape;
class TQShapeList;

// The frame's outer rectangle clipped to the picture; empty when they do not overlap.
QRect cropRegion(const TQCropShape& Frame, QSize Picture);

// Lowers the red of strongly red pixels of the region: where red exceeds 2.2 times the mean of
// blue and green (10·red > 11·(blue + green)), red becomes (blue + green) div 2.
void RemoveRedEyes(QImage& Raster, const QRect& Region);

// The region of the raster as a new raster; with Ellipse, everything outside the ellipse
// inscribed in it turns white and the white area around each corner takes OutsideColor.
QImage CropRaster(const QImage& Raster, const QRect& Region, bool Ellipse, TColor OutsideColor);

// Keeps shapes on their picture content when the picture loses Origin's rows and columns.
void moveShapesForCrop(TQShapeList& QShapes, QPoint Origin);

// The whole crop: the raster cut to the region (clipped to it) and the shapes moved along.
// False, with nothing changed, when the region holds no pixel of the picture.
bool CropPicture(QImage& Raster, TQShapeList& QShapes, const QRect& Region, bool Ellipse, TColor OutsideColor);
