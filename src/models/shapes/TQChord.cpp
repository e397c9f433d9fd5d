/*
 * Chord shape with four default points: the first two span the ellipse box and the last two are
 * passed as the arc's end points. It is closed as a chord and filled with the brush or texture.
 */
#include "shapes/TQChord.h"

#include "shapes/CanvasPrimitives.h"

#include <QPainter>

TQChord::TQChord(const InitShapeProperties& Init, float ImageRatio)
    : TQShape(qsChord, Init, ImageRatio)
{
    SetDefaultPoints(Init, ImageRatio, 4);
}

std::unique_ptr<TQShape> TQChord::Clone() const
{
    return CloneOf(*this);
}

void TQChord::Draw(QPainter& Canvas, int FocusedCount)
{
    Canvas.setPen(QPen.toQPen());
    Canvas.setBrush(DrawingBrush());
    if (QPoints.size() >= 4) {
        drawPathRounded(
            Canvas,
            radialArcPath(EdgeRect::fromCorners(QPoints[0], QPoints[1]), QPoints[2], QPoints[3], ArcClosure::Chord));
    }
    TQShape::Draw(Canvas, FocusedCount);
}
