/*
 * Rectangle spanning the box of its two default points, outlined with the pen, filled with the
 * brush or texture, then decorated when selected.
 */
#include "shapes/TQRectangle.h"

#include "shapes/CanvasPrimitives.h"

#include <QPainter>

TQRectangle::TQRectangle(const InitShapeProperties& Init, float ImageRatio)
    : TQShape(qsRectangle, Init, ImageRatio)
{
    SetDefaultPoints(Init, ImageRatio, 2);
}

std::unique_ptr<TQShape> TQRectangle::Clone() const
{
    return CloneOf(*this);
}

void TQRectangle::Draw(QPainter& Canvas, int FocusedCount)
{
    Canvas.setPen(QPen.toQPen());
    Canvas.setBrush(DrawingBrush());
    if (QPoints.size() >= 2)
        drawBoxRectangle(Canvas, EdgeRect::fromCorners(QPoints[0], QPoints[1]));
    TQShape::Draw(Canvas, FocusedCount);
}
