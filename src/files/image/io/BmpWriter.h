#pragma once

#include <QIODevice>
#include <QImage>

// A 24-bit bottom-up BMP of the picture, byte for byte what Qt's BMP writer makes of it, written
// in blocks of rows converted as they go: no encoded copy of the whole picture is ever held.
// False when a write fails. (Past 4 GB the header's sizes keep their low 32 bits, as Qt's do; the
// rows are all there.)
bool writeBmp(const QImage& picture, QIODevice& device);

// The bytes writeBmp writes for the picture.
qint64 bmpFileSize(const QImage& picture);
