#pragma once

#include <QImage>
#include <QString>

// The one reader of image files. The lower-cased extension picks the reader (.jpg .jpeg .png
// .gif .tif .tiff .bmp .pcx); any other extension fails without opening the file. On success
// `bitmap` is an opaque Format_RGB32 picture (transparency composited over white); on failure
// false is returned, `bitmap` is left unchanged and `reason`, when given, says why (the
// reader's own text, for example "Unsupported PCX format"). JPEG and TIFF pictures come upright
// as their EXIF orientation says. Never throws.
bool LoadBitmap(const QString& file, QImage& bitmap, QString* reason = nullptr);
