#pragma once

#include <QIODevice>
#include <QImage>

// Encodes an opaque Format_RGB32 `image` as a still WebP: lossless when `quality` is 100, else
// lossy at that quality (0..99).
bool writeWebp(const QImage& image, QIODevice& device, int quality);
