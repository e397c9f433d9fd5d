/*
 * Straight line between its two default points, drawn with the pen only; with fewer than two
 * points only the decoration appears.
 */
#include "shapes/TQLine.h"

#include "shapes/CanvasPrimitives.h"

#include <QPainter>

TQLine::TQLine(const InitShapeProperties& Init, float ImageRatio)
    : TQShape(qsLine, Init, ImageRatio)
{
    SetDefaultPoints(Init, ImageRatio, 2);
}

std::unique_ptr<TQShape> TQLine::Clone() const
{
    return CloneOf(*this);
}

void TQLine::Draw(QPainter& Canvas, int FocusedCount)
{
    Canvas.setPen(QPen.toQPen());
    if (QPoints.size() >= 2)
        drawRounded(Canvas, [&] { Canvas.drawLine(QPoints[0], QPoints[1]); });
    TQShape::Draw(Canvas, FocusedCount);
}
