#include "shapes/ShapePen.h"

#include "shapes/ShapeMath.h"

#include <algorithm>

namespace {

// Wider pens only slow the stroker down without changing what is visible on any raster.
constexpr int MaxPenWidth = 1 << 16;

Qt::PenStyle toQtPenStyle(ShapePenStyle style)
{
    switch (style) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    case psSolid:
        break;
    }
    return Qt::SolidLine;
}

} // namespace

QPen makeQPen(ShapePenStyle style, quint32 color, int width)
{
    // One-pixel pens are cosmetic: under a rotation computed in single precision a width-1 pen
    // would shrink below one pixel and be drawn with reduced opacity. Wider pens have round
    // ends and joins.
    const int drawnWidth = width <= 1 ? 0 : std::min(width, MaxPenWidth);
    return QPen(QBrush(colorRefToQColor(color)), drawnWidth, toQtPenStyle(style), Qt::RoundCap, Qt::RoundJoin);
}

QPen ShapePen::toQPen() const
{
    return makeQPen(Style, Color, Width);
}
