#include "shapes/DrawQShapes.h"

#include "shapes/TQShapeList.h"

#include <QImage>
#include <QPainter>

#include <cmath>

// Paints a shape list onto a QPainter or an image, turning each rotated shape about its centre,
// and builds that rotation matrix.
QTransform shapeRotation(float Angle, QPoint Center)
{
    const float c = std::cos(Angle);
    const float s = std::sin(Angle);
    const float cx = static_cast<float>(Center.x());
    const float cy = static_cast<float>(Center.y());
    // translate(−C) · rotate · translate(+C) in the row-vector convention
    return QTransform(c, s, -s, c, cx - cx * c + cy * s, cy - cx * s - cy * c);
}

void DrawQShapes(QPainter& Canvas, TQShapeList& Shapes)
{
    // The focused count is refreshed before drawing because every shape's Draw receives it.
    Shapes.CountQFocused();
    Canvas.save();
    // Crisp geometry keeps fills exact; only text is smoothed.
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    Canvas.setRenderHint(QPainter::TextAntialiasing, true);
    for (int i = 0; i < Shapes.count(); ++i) {
        TQShape& shape = Shapes.at(i);
        Canvas.save();
        // Zero or non-finite angles draw unturned; the rotation is combined with the current world
        // transform, and the save/restore around each shape keeps it from reaching the next one.
        if (shape.QAngle != 0.0f && std::isfinite(shape.QAngle)) {
            shape.CalcCenter();
            Canvas.setWorldTransform(shapeRotation(shape.QAngle, shape.QCenter), true);
        }
        shape.Draw(Canvas, Shapes.QFocusedCount);
        Canvas.restore();
    }
    Canvas.restore();
}

void DrawQShapes(QImage& Image, TQShapeList& Shapes)
{
    QPainter canvas(&Image);
    DrawQShapes(canvas, Shapes);
}
