#pragma once

#include "image/io/GifEncoder.h"
#include "image/io/IndexedPicture.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <optional>

// One frame of an animated GIF, kept quantized (one byte per pixel) rather than as a raster.
struct GifFrame {
    IndexedPicture Picture;
    // Hundredths of a second, as the file stores it.
    std::uint16_t Delay = 0;
    // The frame's area is restored to the background before the next one.
    int Disposal = GifEncoder::DisposeToBackground;

    int width() const { return Picture.width; }
    int height() const { return Picture.height; }
    QSize size() const { return QSize(Picture.width, Picture.height); }

    // The frame stretched to `target` for showing it: each pixel takes the colour of the frame
    // pixel under its centre, so only the shown size is ever expanded.
    QImage toImage(QSize target) const;
    // The frame's indices stretched to `target` the same way, with the same palette.
    IndexedPicture scaledPicture(QSize target) const;
};

// The picture reduced to a GIF palette, with that delay and restore-to-background disposal;
// nothing when the picture is null, too large for a GIF or memory runs out.
std::optional<GifFrame> makeGifFrame(const QImage& picture, std::uint16_t delay);
