/*
 * Adds random offsets to every pixel of an RGB32 raster in place, either one draw per channel or
 * one draw shared by all three. Both go through writableView and rebuild each pixel with
 * packPixel, so alpha ends opaque.
 */
#include "effects/NoiseEffects.h"

#include "effects/EffectMath.h"
#include "effects/EffectRandom.h"
#include "effects/RasterView.h"

void ColorNoiseEffect(QImage& raster, int n, EffectRandom& random)
{
    if (n <= 0)
        return;
    const int half = n / 2;
    const RasterView view = writableView(raster);
    for (int y = 0; y < view.height; ++y) {
        std::uint32_t* row = view.row(y);
        for (int x = 0; x < view.width; ++x) {
            const std::uint32_t p = row[x];
            // Draws run blue, green, red for each pixel, in row order, so a fixed seed repeats a
            // picture only while this order is kept.
            const int blue = ClampByte(int(p & 0xFF) + (random.Random(n) - half));
            const int green = ClampByte(int(p >> 8 & 0xFF) + (random.Random(n) - half));
            const int red = ClampByte(int(p >> 16 & 0xFF) + (random.Random(n) - half));
            row[x] = packPixel(blue, green, red);
        }
    }
}

void MonoNoiseEffect(QImage& raster, int n, EffectRandom& random)
{
    if (n <= 0)
        return;
    const int half = n / 2;
    const RasterView view = writableView(raster);
    for (int y = 0; y < view.height; ++y) {
        std::uint32_t* row = view.row(y);
        for (int x = 0; x < view.width; ++x) {
            const std::uint32_t p = row[x];
            const int d = random.Random(n) - half;
            row[x] = packPixel(ClampByte(int(p & 0xFF) + d), ClampByte(int(p >> 8 & 0xFF) + d),
                               ClampByte(int(p >> 16 & 0xFF) + d));
        }
    }
}
