/*
 * Builds edge rectangles: grown by a margin in 64 bits and clamped to int, spanned from two
 * corners given in any order, or bounding a list of points.
 */
#include "shapes/EdgeRect.h"

#include "shapes/ShapeMath.h"

#include <algorithm>

EdgeRect EdgeRect::inflated(int d) const
{
    const qint64 delta = d;
    return {clampToInt(Left - delta), clampToInt(Top - delta), clampToInt(Right + delta), clampToInt(Bottom + delta)};
}

EdgeRect EdgeRect::fromCorners(QPoint a, QPoint b)
{
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

std::optional<EdgeRect> EdgeRect::boundingBox(const QList<QPoint>& points)
{
    if (points.isEmpty())
        return std::nullopt;
    // Seeding from the first point makes a single point a zero-size box, with Right equal to Left.
    EdgeRect box{points[0].x(), points[0].y(), points[0].x(), points[0].y()};
    for (const QPoint& p : points) {
        box.Left = std::min(box.Left, p.x());
        box.Top = std::min(box.Top, p.y());
        box.Right = std::max(box.Right, p.x());
        box.Bottom = std::max(box.Bottom, p.y());
    }
    return box;
}
