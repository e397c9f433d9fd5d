#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>

// What goes into an AVIF file beside the pixels; each part may be empty.
struct AvifExtras {
    QByteArray iccProfile;
    QByteArray exif;
    QByteArray xmp;
};

// Encodes an opaque Format_RGB32 `image` as a still AVIF at the libjpeg-like `quality` (0..100),
// 8-bit 4:4:4 so drawn lines keep their colour edges.
bool writeAvif(const QImage& image, QIODevice& device, int quality, const AvifExtras& extras = {});
