#pragma once

#include <QString>

// What the libraries do on their own, the yardstick of our readers: libpng's row read into
// one buffer in the file's own pixel format, libtiff's RGBA read, Qt's own BMP reader.
bool plainPngDecode(const QString& file);
bool plainTiffDecode(const QString& file);
bool plainBmpDecode(const QString& file);
