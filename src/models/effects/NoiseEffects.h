#pragma once

#include <QImage>

class EffectRandom;

// Noise of spread n: each draw Random(n) - n div 2 is added and the channel limited to
// 0 ... 255. n <= 0 changes nothing. The caller seeds the generator (from the clock in the
// program, from a fixed seed where the result must repeat).

// Blue, green and red each take a draw of their own.
void ColorNoiseEffect(QImage& raster, int n, EffectRandom& random);
// One draw per pixel, added to all three channels.
void MonoNoiseEffect(QImage& raster, int n, EffectRandom& random);
