/*
 * Freehand shape drawn as an open polyline through every collected point; until there are two
 * points only the decoration appears.
 */
#include "shapes/TQPencil.h"

#include "shapes/CanvasPrimitives.h"

#include <QPainter>
#include <QPolygon>

TQPencil::TQPencil(const InitShapeProperties& Init, float ImageRatio)
    : TQManyPoints(qsPencil, Init, ImageRatio)
{
}

std::unique_ptr<TQShape> TQPencil::Clone() const
{
    return CloneOf(*this);
}

void TQPencil::Draw(QPainter& Canvas, int FocusedCount)
{
    Canvas.setPen(QPen.toQPen());
    if (QPoints.size() >= 2)
        drawRounded(Canvas, [&] { Canvas.drawPolyline(QPolygon(QPoints)); });
    TQShape::Draw(Canvas, FocusedCount);
}
