/*
 * Saturating integer helpers for shape geometry, plus the conversion of a stored colour value with
 * red in its low byte.
 */
#include "shapes/ShapeMath.h"

#include <QColor>

#include <cmath>
#include <limits>

int roundToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // nearbyint follows the current rounding mode, which by default rounds ties to even: 2.5 gives
    // 2.
    const double rounded = std::nearbyint(value);
    // The range is checked in double before the cast, because casting an out-of-range double to
    // int is undefined.
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

int clampToInt(qint64 value)
{
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int saturatedAdd(int a, int b)
{
    return clampToInt(static_cast<qint64>(a) + b);
}

QColor colorRefToQColor(quint32 colorRef)
{
    return QColor(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                  static_cast<int>((colorRef >> 16) & 0xFF));
}
