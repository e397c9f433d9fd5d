/*
 * Grows an edge box on all four sides, and builds a box from two corners given in any order.
 */
#include "shapes/EdgeRect.h"

#include "shapes/ShapeMath.h"

#include <algorithm>

EdgeRect EdgeRect::inflated(int d) const
{
    // Widened to 64 bits so that Left - d or Right + d cannot overflow int before clampToInt gets
    // it.
    const qint64 delta = d;
    return {clampToInt(Left - delta), clampToInt(Top - delta), clampToInt(Right + delta), clampToInt(Bottom + delta)};
}

EdgeRect EdgeRect::fromCorners(QPoint a, QPoint b)
{
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}
