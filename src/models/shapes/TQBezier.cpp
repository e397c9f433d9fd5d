/*
 * Bezier shape whose points are collected one at a time. Draw uses only the points that complete a
 * cubic segment, the start plus three per segment: with 6 points DrawnPointCount gives 4 and the
 * last two wait for a third. With one to three points it marks the first point with a single
 * pixel. With none it returns before any decoration.
 */
#include "shapes/TQBezier.h"

#include "shapes/CanvasPrimitives.h"
#include "shapes/ShapeMath.h"

#include <QPainter>
#include <QPainterPath>

TQBezier::TQBezier(const InitShapeProperties& Init, float ImageRatio)
    : TQManyPoints(qsBezier, Init, ImageRatio)
{
}

std::unique_ptr<TQShape> TQBezier::Clone() const
{
    return CloneOf(*this);
}

qsizetype TQBezier::DrawnPointCount(qsizetype PointCount)
{
    return PointCount < 4 ? 0 : (PointCount - 1) / 3 * 3 + 1;
}

void TQBezier::Draw(QPainter& Canvas, int FocusedCount)
{
    if (QPoints.isEmpty())
        return;
    Canvas.setPen(QPen.toQPen());
    Canvas.setBrush(Qt::NoBrush);
    const qsizetype count = DrawnPointCount(QPoints.size());
    if (count == 0) {
        setCanvasPixel(Canvas, QPoints[0], colorRefToQColor(QPen.Color));
    } else {
        QPainterPath path(QPoints[0]);
        for (qsizetype i = 1; i + 2 < count; i += 3)
            path.cubicTo(QPoints[i], QPoints[i + 1], QPoints[i + 2]);
        drawPathRounded(Canvas, path);
    }
    TQShape::Draw(Canvas, FocusedCount);
}
