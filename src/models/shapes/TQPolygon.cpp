/*
 * Polygon shape collected point by point, closed and filled with the brush or texture by the
 * odd-even rule, so overlapping parts of a self-crossing outline alternate between filled and
 * empty.
 */
#include "shapes/TQPolygon.h"

#include "shapes/CanvasPrimitives.h"

#include <QPainter>
#include <QPolygon>

TQPolygon::TQPolygon(const InitShapeProperties& Init, float ImageRatio)
    : TQManyPoints(qsPolygon, Init, ImageRatio)
{
}

std::unique_ptr<TQShape> TQPolygon::Clone() const
{
    return CloneOf(*this);
}

void TQPolygon::Draw(QPainter& Canvas, int FocusedCount)
{
    Canvas.setPen(QPen.toQPen());
    Canvas.setBrush(DrawingBrush());
    if (QPoints.size() >= 2)
        drawRounded(Canvas, [&] { Canvas.drawPolygon(QPolygon(QPoints), Qt::OddEvenFill); });
    TQShape::Draw(Canvas, FocusedCount);
}
