#pragma once

#include <QString>

// The eight image extensions the program reads and writes, in the save dialog's filter order.
inline constexpr const char* kSaveExtensions[8] = {".jpg", ".jpeg", ".png", ".gif", ".tif", ".tiff", ".pcx", ".bmp"};

// Position (1..8) of an extension (with or without the dot, any case) in the save filter; 0 if none.
int saveFilterPosition(const QString& extension);

// The chosen name, with the filter's extension appended when its own is none of the eight.
QString withSaveExtension(const QString& fileName, int filterPosition);
