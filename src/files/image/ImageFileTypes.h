#pragma once

#include <QString>

// The image extensions the program writes, in the save dialog's filter order: the eight of old,
// then the newer formats after them, so the old filters keep their positions.
inline constexpr const char* kSaveExtensions[] = {".jpg",  ".jpeg", ".png", ".gif",  ".tif",
                                                  ".tiff", ".pcx",  ".bmp", ".webp", ".avif"};

// Position (1..10) of an extension (with or without the dot, any case) in the save filter; 0 if none.
int saveFilterPosition(const QString& extension);

// The chosen name, with the filter's extension appended when its own is none of them.
QString withSaveExtension(const QString& fileName, int filterPosition);
