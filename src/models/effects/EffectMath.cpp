/*
 * Numeric helpers for the effects: a rounded sine level curve and a single-precision polar angle.
 */
#include "effects/EffectMath.h"

#include <cmath>

int SineLevel(int c)
{
    constexpr double Pi = 3.14159265358979323846;
    const double value = 255.0 * std::sin(c * Pi / 510.0);
    const double lower = std::floor(value);
    // 255 * sin(pi/6) is exactly 127.5, which double arithmetic misses by an ulp or so.
    if (std::abs(value - (lower + 0.5)) < 1e-9)
        return std::fmod(lower, 2.0) == 0.0 ? int(lower) : int(lower) + 1;
    return int(std::nearbyint(value));
}

float PolarAngle(float x, float y)
{
    if (x == 0.0f)
        return y > 0.0f ? HalfPiF : -HalfPiF;
    // atan gives (-pi/2, pi/2); adding pi for negative x moves the left half-plane to (pi/2,
    // 3pi/2). (0, 0) yields -pi/2.
    const float angle = float(std::atan(double(y / x)));
    return x < 0.0f ? angle + PiF : angle;
}
