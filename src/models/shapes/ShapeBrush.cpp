/*
 * Turns a shape's fill brush into a QBrush: the style is mapped to the matching Qt pattern and the
 * stored colour goes through colorRefToQColor.
 */
#include "shapes/ShapeBrush.h"

#include "shapes/ShapeMath.h"

namespace {

Qt::BrushStyle toQtBrushStyle(ShapeBrushStyle style)
{
    switch (style) {
    case bsClear:
        return Qt::NoBrush;
    case bsHorizontal:
        return Qt::HorPattern;
    case bsVertical:
        return Qt::VerPattern;
    case bsFDiagonal:
        return Qt::FDiagPattern;
    case bsBDiagonal:
        return Qt::BDiagPattern;
    case bsCross:
        return Qt::CrossPattern;
    case bsDiagCross:
        return Qt::DiagCrossPattern;
    case bsSolid:
        break;
    }
    return Qt::SolidPattern;
}

} // namespace

QBrush ShapeBrush::toQBrush() const
{
    return QBrush(colorRefToQColor(Color), toQtBrushStyle(Style));
}
