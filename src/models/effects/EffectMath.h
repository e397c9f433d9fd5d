#pragma once

#include <cstdint>

// 255 when v > 255, 0 when v < 0, else v.
inline std::uint8_t ClampByte(int v)
{
    return std::uint8_t(v > 255 ? 255 : (v < 0 ? 0 : v));
}

// x div 255 for 0 <= x <= 65534, without a division.
inline std::uint16_t exactDiv255(std::uint16_t x)
{
    return std::uint16_t(std::uint16_t(x + 1 + (x >> 8)) >> 8);
}

// s div 3 for 0 <= s < 32768, without a division.
inline std::uint32_t exactDiv3(std::uint32_t s)
{
    return (s * 21846u) >> 16;
}

// Round(255 * sin(c / 255 * pi / 2)) with ties to even, for c = 0 ... 255.
int SineLevel(int c);

// The angle of (x, y) in (-pi/2, 3pi/2), in single precision.
float PolarAngle(float x, float y);

// pi and pi/2 as single-precision constants, so no double value enters a float formula.
constexpr float PiF = 3.14159265358979323846f;
constexpr float HalfPiF = 1.57079632679489661923f;
