#pragma once

#include <QByteArray>

// The profile a picture's RGB32 raster is saved with, from the profile of the file it was read
// from. The raster holds every picture as RGB, so a grey picture's profile (which would make an
// RGB file invalid) becomes the RGB profile that shows its equal red, green and blue as the grey
// profile shows the grey: its tone curve on all three channels, its white point, sRGB's primaries
// (a neutral colour does not depend on them). An RGB profile stays as it is; any other (CMYK, or
// a grey profile without a tone curve) gives none.
QByteArray rasterProfile(const QByteArray& fileProfile);
