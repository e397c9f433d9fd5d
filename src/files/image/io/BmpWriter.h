#pragma once

#include <QIODevice>
#include <QImage>
#include <QPoint>

#include <optional>

// A 24-bit bottom-up BMP of the picture, byte for byte what Qt's BMP writer makes of it, written
// in blocks of rows converted as they go: no encoded copy of the whole picture is ever held.
// False when a write fails. (Past 4 GB the header's sizes keep their low 32 bits, as Qt's do; the
// rows are all there.) dotsPerMeter, when given, is written as the resolution instead of the
// picture's: a bitmap read from a file goes back with the values it came with.
bool writeBmp(const QImage& picture, QIODevice& device, std::optional<QPoint> dotsPerMeter = std::nullopt);

// The bytes writeBmp writes for the picture.
qint64 bmpFileSize(const QImage& picture);
