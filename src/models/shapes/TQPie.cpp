/*
 * Pie shape with four default points: the first two span the ellipse box and the last two are
 * passed as the arc's end points. It is closed as a pie slice and filled with the brush or
 * texture.
 */
#include "shapes/TQPie.h"

#include "shapes/CanvasPrimitives.h"

#include <QPainter>

TQPie::TQPie(const InitShapeProperties& Init, float ImageRatio)
    : TQShape(qsPie, Init, ImageRatio)
{
    SetDefaultPoints(Init, ImageRatio, 4);
}

std::unique_ptr<TQShape> TQPie::Clone() const
{
    return CloneOf(*this);
}

void TQPie::Draw(QPainter& Canvas, int FocusedCount)
{
    Canvas.setPen(QPen.toQPen());
    Canvas.setBrush(DrawingBrush());
    if (QPoints.size() >= 4) {
        drawPathRounded(
            Canvas,
            radialArcPath(EdgeRect::fromCorners(QPoints[0], QPoints[1]), QPoints[2], QPoints[3], ArcClosure::Pie));
    }
    TQShape::Draw(Canvas, FocusedCount);
}
