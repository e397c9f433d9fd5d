#pragma once

#include <QImage>

// Neighbourhood averages rewritten in place: rows above and pixels to the left are read as
// already rewritten.

// n passes of the four-neighbour average inside the outermost rows and columns; n <= 0 and
// rasters under 3 pixels in either direction stay unchanged.
void BlurEffect(QImage& raster, int n);

// Average of the four pixels amount rows and columns away; amount <= 0 changes nothing.
void SplitBlurEffect(QImage& raster, int amount);
