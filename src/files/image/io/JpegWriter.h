#pragma once

#include <QIODevice>
#include <QImage>

// Encodes `image` as a baseline JPEG of the given libjpeg quality (1..100; lower values clamp to 1).
bool writeJpeg(const QImage& image, QIODevice& device, int quality);
