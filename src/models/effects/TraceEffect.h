#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

// The colour class of a pixel: 216 cells of a 6 x 6 x 6 cube, plus 40 grey levels for pixels
// whose channels lie within 16 of each other.
std::uint8_t traceClass(std::uint32_t pixel);

// Paints black one pixel of every neighbouring pair whose colour classes differ: amount 1
// sweeps forward only, amounts from 2 up add the backward sweep. amount <= 0 changes nothing.
// indices is reused scratch for the class of every pixel.
void TraceEffect(QImage& raster, int amount, std::vector<std::uint8_t>& indices);
void TraceEffect(QImage& raster, int amount);
