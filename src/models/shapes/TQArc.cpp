/*
 * Open arc shape with four default points: the first two span the ellipse box and the last two are
 * passed as the arc's end points. It is drawn unfilled, then decorated when selected.
 */
#include "shapes/TQArc.h"

#include "shapes/CanvasPrimitives.h"

#include <QPainter>

TQArc::TQArc(const InitShapeProperties& Init, float ImageRatio)
    : TQShape(qsArc, Init, ImageRatio)
{
    SetDefaultPoints(Init, ImageRatio, 4);
}

std::unique_ptr<TQShape> TQArc::Clone() const
{
    return CloneOf(*this);
}

void TQArc::Draw(QPainter& Canvas, int FocusedCount)
{
    Canvas.setPen(QPen.toQPen());
    Canvas.setBrush(Qt::NoBrush);
    if (QPoints.size() >= 4) {
        drawPathRounded(
            Canvas,
            radialArcPath(EdgeRect::fromCorners(QPoints[0], QPoints[1]), QPoints[2], QPoints[3], ArcClosure::Open));
    }
    TQShape::Draw(Canvas, FocusedCount);
}
