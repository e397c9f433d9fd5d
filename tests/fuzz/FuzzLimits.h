#pragma once

#include <QtGlobal>

// Rasters above this are refused in the fuzz targets: huge claimed sizes only slow the search.
inline constexpr qint64 kFuzzRasterBytes = qint64(64) << 20;
