#pragma once

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <vector>

// A picture as a GIF holds it: one palette index per pixel in rows without padding, and a
// palette of at most 256 opaque colours. A quarter of an RGB32 raster.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;
    std::vector<QRgb> palette;

    bool isNull() const { return indices.empty(); }
    const std::uint8_t* row(int y) const { return indices.data() + size_t(y) * size_t(width); }
};

// A picture of at most 256 colours keeps them exactly; a richer one is reduced to a 256-colour
// palette chosen by libimagequant, with Floyd-Steinberg dithering. False when the picture is
// null or memory runs out.
bool indexForGif(const QImage& picture, IndexedPicture& indexed);
