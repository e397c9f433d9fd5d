#pragma once

#include "image/io/BmpHeader.h"

#include <QRgb>

#include <array>
#include <vector>

// Turns one stored BMP row into Format_RGB32 pixels: palette indices of 1, 2, 4 or 8 bits,
// 24-bit BGR, and 16- or 32-bit pixels cut by bit-field masks. A channel of n bits scales to
// 0..255 as (v * 255 + max / 2) / max with max = 2^n - 1; alpha is composited over white.
class BmpRowConverter {
public:
    explicit BmpRowConverter(const BmpHeader& header);

    void convert(const uchar* in, QRgb* out, int width) const;
    QRgb paletteColor(uint index) const { return m_palette[index & 0xFF]; }

private:
    struct Channel {
        quint32 mask = 0;
        int shift = 0;
        quint64 max = 0;
    };

    QRgb maskedPixel(quint32 pixel) const;
    void convertIndexed(const uchar* in, QRgb* out, int width) const;
    void convert32(const uchar* in, QRgb* out, int width) const;

    int m_bitCount;
    std::array<Channel, 4> m_channels;
    std::array<QRgb, 256> m_palette{};
    // Every 16-bit pixel's colour.
    std::vector<QRgb> m_table16;
    bool m_plain32 = false;
    bool m_plain32Alpha = false;
};
