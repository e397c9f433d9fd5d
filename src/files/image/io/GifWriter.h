#pragma once

#include <QIODevice>
#include <QImage>

// Encodes `image` as a one-frame GIF. A picture of at most 256 colours keeps them exactly;
// a richer one is reduced to a 256-colour palette with dithering.
bool writeGif(const QImage& image, QIODevice& device);
