#pragma once

#include <QString>

// What the libraries do on their own, the yardstick of our readers. Each yields the same 32-bit
// pixels the program works on, so the comparison is of decoding, not of output size: libpng's
// row read with its own transforms to B, G, R, filler; libtiff's RGBA read; Qt's BMP reader
// with its own conversion to RGB32.
bool plainPngDecode(const QString& file);
bool plainTiffDecode(const QString& file);
bool plainBmpDecode(const QString& file);
