#pragma once

#include <QImage>

// Mosaic of n x n blocks aligned at the top-left corner, each in the colour of its top-left
// pixel; n <= 1 changes nothing.
void MosaicEffect(QImage& raster, int n);

// Each pixel averaged with the inverse of the pixel three columns right in the row below.
void EmbossEffect(QImage& raster);

// Everything outside the ellipse inscribed in the raster, and its one-pixel outline, turns black.
void SpotLightEffect(QImage& raster);
