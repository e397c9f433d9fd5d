/*
 * Per-pixel colour effects on RGB32 rasters, each a function of one pixel alone. The in-place ones
 * go through mapPixels, which rewrites whole 32-bit words, or mapChannelBytes, which maps every
 * byte with one function and then forces alpha back to 0xFF. Solorize instead reads a source view
 * and fills a separate target. Amounts are clamped to the range past which the result stops
 * changing, and a zero amount returns before the raster is converted or touched.
 */
#include "effects/PointEffects.h"

#include "effects/EffectMath.h"
#include "effects/RasterView.h"

#include <algorithm>
#include <cstdint>

namespace {

// Applies fn to the blue, green, red and padding bytes of every row, then restores the padding.
template <typename ChannelFn>
PIXEL_INLINE void mapChannelBytes(QImage& raster, ChannelFn fn)
{
    const RasterView view = writableView(raster);
    for (int y = 0; y < view.height; ++y) {
        std::uint32_t* words = view.row(y);
        std::uint8_t* __restrict bytes = reinterpret_cast<std::uint8_t*>(words);
        // The alpha byte is mapped too, so one flat loop of 4 * width bytes covers the row; the
        // loop after it undoes that for alpha.
        const int count = 4 * view.width;
        for (int i = 0; i < count; ++i)
            bytes[i] = fn(bytes[i]);
        for (int x = 0; x < view.width; ++x)
            words[x] |= OpaqueMask;
    }
}

template <typename PixelFn>
PIXEL_INLINE void mapPixels(QImage& raster, PixelFn fn)
{
    const RasterView view = writableView(raster);
    for (int y = 0; y < view.height; ++y) {
        std::uint32_t* __restrict words = view.row(y);
        for (int x = 0; x < view.width; ++x)
            words[x] = fn(words[x]);
    }
}

inline int blueOf(std::uint32_t pixel)
{
    return int(pixel & 0xFF);
}
inline int greenOf(std::uint32_t pixel)
{
    return int(pixel >> 8 & 0xFF);
}
inline int redOf(std::uint32_t pixel)
{
    return int(pixel >> 16 & 0xFF);
}

inline std::uint32_t greyOf(std::uint32_t pixel)
{
    return exactDiv3(std::uint32_t(blueOf(pixel) + greenOf(pixel) + redOf(pixel)));
}

inline int clampInt(int v)
{
    return std::clamp(v, 0, 255);
}

PIXEL_LOOP void solorizeRows(const ConstRasterView& from, const RasterView& to, std::uint32_t threshold, int firstRow,
                             int endRow)
{
    const int width = from.width;
    for (int y = firstRow; y < endRow; ++y) {
        const std::uint32_t* __restrict in = from.row(y);
        std::uint32_t* __restrict out = to.row(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t invert = greyOf(in[x]) >= threshold ? ColourMask : 0u;
            out[x] = (in[x] ^ invert) | OpaqueMask;
        }
    }
}

} // namespace

PIXEL_LOOP void InvertEffect(QImage& raster)
{
    mapPixels(raster, [](std::uint32_t p) { return (p ^ ColourMask) | OpaqueMask; });
}

PIXEL_LOOP void GrayscaleEffect(QImage& raster)
{
    // grey is at most 255, so multiplying by 0x010101 copies it into blue, green and red with no
    // carries.
    mapPixels(raster, [](std::uint32_t p) { return greyOf(p) * 0x010101u | OpaqueMask; });
}

PIXEL_LOOP void FadeEffect(QImage& raster)
{
    // Shifting halves every channel, but each byte's low bit slides into the top bit of the byte
    // below; the 0x7F masks clear it. Example 0xFF808080 gives 0x00404040 before alpha is
    // restored.
    mapPixels(raster, [](std::uint32_t p) { return (p >> 1 & 0x007F7F7Fu) | OpaqueMask; });
}

PIXEL_LOOP void BrightnessEffect(QImage& raster, int amount)
{
    if (amount == 0)
        return;
    // Beyond +-255 every channel is already at its limit.
    const std::uint16_t step = std::uint16_t(std::abs(std::clamp(amount, -255, 255)));
    if (amount > 0) {
        mapChannelBytes(raster, [step](std::uint8_t c) {
            // step is at most 255, so c + step is at most 510 and fits 16 bits before the limit at
            // 255.
            const std::uint16_t v = std::uint16_t(c + step);
            return std::uint8_t(v > 255 ? 255 : v);
        });
    } else {
        mapChannelBytes(raster, [step](std::uint8_t c) { return std::uint8_t(c > step ? c - step : 0); });
    }
}

PIXEL_LOOP void LightnessEffect(QImage& raster, int amount)
{
    if (amount == 0)
        return;
    // From 255 up every channel becomes 255, from -65025 down every channel below 255 becomes 0.
    const int a = std::clamp(amount, -65025, 255);
    if (a > 0) {
        const std::uint16_t a16 = std::uint16_t(a);
        mapChannelBytes(raster, [a16](std::uint8_t c) {
            // a is 1 ... 255 here and 255 - c at most 255, so the product is at most 65025 and
            // fits 16 bits.
            const std::uint16_t product = std::uint16_t(a16 * std::uint16_t(255 - c));
            return std::uint8_t(c + exactDiv255(product));
        });
    } else {
        // Example a = -255, c = 100: 100 - 155 = -55, limited to 0.
        mapChannelBytes(raster, [a](std::uint8_t c) { return std::uint8_t(clampInt(c + a * (255 - c) / 255)); });
    }
}

PIXEL_LOOP void DarknessEffect(QImage& raster, int amount)
{
    if (amount == 0)
        return;
    // From 510 up every channel becomes 0, from -65025 down every channel above 0 becomes 255.
    const int a = std::clamp(amount, -65025, 510);
    // Only 1 ... 255 keeps a * c within 16 bits; larger and negative amounts take the int branch.
    // Example a = 510, c = 200 gives -200, limited to 0; a = -255, c = 100 gives 200.
    if (a > 0 && a <= 255) {
        const std::uint16_t a16 = std::uint16_t(a);
        mapChannelBytes(raster, [a16](std::uint8_t c) {
            const std::uint16_t product = std::uint16_t(a16 * c);
            return std::uint8_t(c - exactDiv255(product));
        });
    } else {
        mapChannelBytes(raster, [a](std::uint8_t c) { return std::uint8_t(clampInt(c - a * c / 255)); });
    }
}

PIXEL_LOOP void SepiaEffect(QImage& raster, int amount)
{
    if (amount == 0)
        return;
    // Negative amounts are limited at 0 like positive ones at 255, never wrapped.
    const int a = std::clamp(amount, -255, 255);
    mapPixels(raster, [a](std::uint32_t p) {
        const int grey = int(greyOf(p));
        // packPixel takes blue first: blue stays grey, green gets grey + a and red grey + 2a.
        // Example grey 100, a = 20: blue 100, green 120, red 140.
        return packPixel(grey, clampInt(grey + a), clampInt(grey + 2 * a));
    });
}

PIXEL_LOOP void ChangeRGB(QImage& raster, int red, int green, int blue)
{
    if (red == 0 && green == 0 && blue == 0)
        return;
    const int r = std::clamp(red, -255, 255);
    const int g = std::clamp(green, -255, 255);
    const int b = std::clamp(blue, -255, 255);
    mapPixels(raster, [r, g, b](std::uint32_t p) {
        // Arguments go blue, green, red, the reverse of this function's parameters.
        return packPixel(clampInt(blueOf(p) + b), clampInt(greenOf(p) + g), clampInt(redOf(p) + r));
    });
}

void SolorizeEffect(const QImage& source, QImage& target, int amount)
{
    if (amount == 0)
        return;
    QImage converted;
    const ConstRasterView from = readableView(source, converted);
    reuseRaster(target, from.width, from.height);
    const RasterView to = writableView(target);
    // Past 100 the threshold is below every grey, below 0 above every grey.
    const int clamped = std::clamp(amount, -100, 200);
    // Example amount 50: 50 * 255 / 100 = 127, so the threshold is 255 - 127 + 1 = 129 and greys
    // 129 ... 255 are inverted; amount 200 reaches the -1 floor and threshold 0.
    const std::uint32_t threshold = std::uint32_t(std::max(-1, 255 - clamped * 255 / 100) + 1);
    solorizeRows(from, to, threshold, 0, from.height);
}
