#include "effects/TableEffects.h"

#include "effects/EffectMath.h"
#include "effects/RasterView.h"

#include <algorithm>
#include <cmath>

namespace {

inline std::uint32_t applyCurve(const ChannelCurve& curve, std::uint32_t p)
{
    return packPixel(curve[p & 0xFF], curve[p >> 8 & 0xFF], curve[p >> 16 & 0xFF]);
}

void applyCurveRows(const ChannelCurve& curve, const ConstRasterView& from, const RasterView& to, int firstRow,
                    int endRow)
{
    for (int y = firstRow; y < endRow; ++y) {
        const std::uint32_t* in = from.row(y);
        std::uint32_t* out = to.row(y);
        for (int x = 0; x < from.width; ++x)
            out[x] = applyCurve(curve, in[x]);
    }
}

void applyCurveInPlace(QImage& raster, const ChannelCurve& curve)
{
    const RasterView view = writableView(raster);
    const ConstRasterView from{view.bits, view.stride, view.width, view.height};
    applyCurveRows(curve, from, view, 0, view.height);
}

inline int clampInt(int v)
{
    return std::clamp(v, 0, 255);
}

} // namespace

ChannelCurve contrastCurve(int percent)
{
    const int p = std::clamp(percent, -128, 127);
    const int a = int(std::nearbyint(p * 2.56));
    ChannelCurve curve;
    for (int i = 0; i <= 126; ++i)
        curve[i] = ClampByte(i - (128 - i) * a / 256);
    for (int i = 127; i <= 255; ++i)
        curve[i] = ClampByte(i + std::abs(i - 128) * a / 256);
    return curve;
}

void ContrastEffect(QImage& raster, int percent)
{
    if (percent == 0)
        return;
    applyCurveInPlace(raster, contrastCurve(percent));
}

PIXEL_LOOP void SaturationEffect(QImage& raster, int amount)
{
    if (amount == 0)
        return;
    // Below -255 the scale would turn negative; up to 65535 the table entries fit 16 bits.
    const int s = std::clamp(amount, -255, 65535) + 255;
    // A[i] = (i * s) >> 8 and G[t] = t div 3 - A[t div 3], computed instead of looked up.
    const RasterView view = writableView(raster);
    for (int y = 0; y < view.height; ++y) {
        std::uint32_t* __restrict row = view.row(y);
        for (int x = 0; x < view.width; ++x) {
            const std::uint32_t p = row[x];
            const int blue = int(p & 0xFF);
            const int green = int(p >> 8 & 0xFF);
            const int red = int(p >> 16 & 0xFF);
            const int third = int(exactDiv3(std::uint32_t(blue + green + red)));
            const int grey = third - (third * s >> 8);
            row[x] = packPixel(clampInt(grey + (blue * s >> 8)), clampInt(grey + (green * s >> 8)),
                               clampInt(grey + (red * s >> 8)));
        }
    }
}

ChannelCurve splitLightCurve(int amount)
{
    ChannelCurve level;
    ChannelCurve curve;
    for (int c = 0; c < 256; ++c) {
        level[c] = std::uint8_t(SineLevel(c));
        curve[c] = std::uint8_t(c);
    }
    // Once a pass changes nothing, every further pass changes nothing either.
    for (int pass = 0; pass < amount; ++pass) {
        ChannelCurve next;
        for (int c = 0; c < 256; ++c)
            next[c] = level[curve[c]];
        if (next == curve)
            break;
        curve = next;
    }
    return curve;
}

void SplitLightEffect(QImage& raster, int amount)
{
    if (amount <= 0)
        return;
    applyCurveInPlace(raster, splitLightCurve(amount));
}

ChannelCurve posterizeCurve(int amount)
{
    // Past +-201 the step exceeds 510 and every channel rounds to 0.
    const int a = std::clamp(amount, -202, 201);
    const int step = a * 255 / 100 + 1;
    ChannelCurve curve;
    for (int c = 0; c < 256; ++c) {
        const double level = std::nearbyint(double(c) / step) * step;
        // Results above 255 are limited to 255.
        curve[c] = std::uint8_t(std::min(level, 255.0));
    }
    return curve;
}

void PosterizeEffect(const QImage& source, QImage& target, int amount)
{
    if (amount == 0)
        return;
    const ChannelCurve curve = posterizeCurve(amount);
    QImage converted;
    const ConstRasterView from = readableView(source, converted);
    reuseRaster(target, from.width, from.height);
    const RasterView to = writableView(target);
    applyCurveRows(curve, from, to, 0, from.height);
}
