/*
 * Flood fill shape with a single seed point, which SetPoint sets in place of all points before
 * rebuilding the box. Draw maps the seed through the painter's transform into device pixels,
 * because the fill spans are found on the canvas image itself. With no image or no seed nothing is
 * filled, but the decoration is still drawn.
 */
#include "shapes/TQFill.h"

#include "shapes/CanvasPrimitives.h"
#include "shapes/FloodFill.h"
#include "shapes/ShapeMath.h"

#include <QPainter>

TQFill::TQFill(const InitShapeProperties& Init, float ImageRatio)
    : TQShape(qsFill, Init, ImageRatio)
{
}

std::unique_ptr<TQShape> TQFill::Clone() const
{
    return CloneOf(*this);
}

void TQFill::SetPoint(int X, int Y)
{
    QPoints = {QPoint(X, Y)};
    CreateRect();
}

void TQFill::Draw(QPainter& Canvas, int FocusedCount)
{
    QImage* image = canvasImage(Canvas);
    if (image != nullptr && !QPoints.isEmpty()) {
        const QPointF device = Canvas.transform().map(QPointF(QPoints[0]));
        const QPoint seed(roundToInt(device.x()), roundToInt(device.y()));
        paintFillSpans(Canvas, surfaceFillSpans(*image, seed), DrawingBrush());
    }
    TQShape::Draw(Canvas, FocusedCount);
}
