/*
 * Ellipse shape inscribed in the box of its two default points, outlined with the pen, filled with
 * the brush or texture, then decorated when selected.
 */
#include "shapes/TQEllipse.h"

#include "shapes/CanvasPrimitives.h"

#include <QPainter>

TQEllipse::TQEllipse(const InitShapeProperties& Init, float ImageRatio)
    : TQShape(qsEllipse, Init, ImageRatio)
{
    SetDefaultPoints(Init, ImageRatio, 2);
}

std::unique_ptr<TQShape> TQEllipse::Clone() const
{
    return CloneOf(*this);
}

void TQEllipse::Draw(QPainter& Canvas, int FocusedCount)
{
    Canvas.setPen(QPen.toQPen());
    Canvas.setBrush(DrawingBrush());
    if (QPoints.size() >= 2)
        drawBoxEllipse(Canvas, EdgeRect::fromCorners(QPoints[0], QPoints[1]));
    TQShape::Draw(Canvas, FocusedCount);
}
