#include "image/io/RowPixels.h"

#include "image/io/OverWhite.h"

#include <QtEndian>

namespace {

constexpr QRgb kOpaque = 0xFF000000u;

} // namespace

void mapIndices(const uchar* indices, QRgb* out, qsizetype count, const QRgb* table)
{
    qsizetype x = 0;
    for (; x + 4 <= count; x += 4) {
        const QRgb a = table[indices[x]];
        const QRgb b = table[indices[x + 1]];
        const QRgb c = table[indices[x + 2]];
        const QRgb d = table[indices[x + 3]];
        out[x] = a;
        out[x + 1] = b;
        out[x + 2] = c;
        out[x + 3] = d;
    }
    for (; x < count; ++x)
        out[x] = table[indices[x]];
}

void packRgb(const uchar* rgb, QRgb* out, qsizetype count)
{
    // One big-endian load gives R, G, B and the next pixel's red from the top down.
    qsizetype x = 0;
    for (; x + 1 < count; ++x, rgb += 3)
        out[x] = kOpaque | qFromBigEndian<quint32>(rgb) >> 8;
    for (; x < count; ++x, rgb += 3)
        out[x] = kOpaque | QRgb(rgb[0]) << 16 | QRgb(rgb[1]) << 8 | rgb[2];
}

void packRgbaOverWhite(const uchar* rgba, QRgb* out, qsizetype count)
{
    for (qsizetype x = 0; x < count; ++x, rgba += 4) {
        const uint alpha = rgba[3];
        out[x] = alpha == 255 ? kOpaque | QRgb(rgba[0]) << 16 | QRgb(rgba[1]) << 8 | rgba[2]
                              : rgbOverWhite(rgba[0], rgba[1], rgba[2], alpha);
    }
}
