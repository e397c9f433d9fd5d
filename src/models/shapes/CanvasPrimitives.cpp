#include "shapes/CanvasPrimitives.h"

#include "shapes/ShapeMath.h"

#include <QColor>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>

// Helpers that draw boxes, ellipses, arcs, single pixels and text on a QPainter so that the
// results match pixel-exact raster geometry: boxes lose their right and bottom edges, and outlines
// under rotation go through drawRounded.
QRectF canvasBox(const EdgeRect& box)
{
    // A 10-wide box from Left 0 becomes a 9-wide QRectF, whose 1-pixel outline covers pixels 0 to
    // 9.
    return QRectF(box.Left, box.Top, static_cast<qreal>(box.width() - 1), static_cast<qreal>(box.height() - 1));
}

bool isDrawableBox(const EdgeRect& box)
{
    return box.width() > 0 && box.height() > 0;
}

bool strokeTruncates(const QPainter& canvas)
{
    return canvas.transform().isRotating() && canvas.pen().style() != Qt::NoPen && canvas.pen().isCosmetic();
}

void drawPathRounded(QPainter& canvas, const QPainterPath& path)
{
    drawRounded(canvas, [&] { canvas.drawPath(path); });
}

void drawBoxRectangle(QPainter& canvas, const EdgeRect& box)
{
    if (isDrawableBox(box))
        drawRounded(canvas, [&] { canvas.drawRect(canvasBox(box)); });
}

void drawBoxEllipse(QPainter& canvas, const EdgeRect& box)
{
    if (isDrawableBox(box))
        drawRounded(canvas, [&] { canvas.drawEllipse(canvasBox(box)); });
}

qreal radialAngle(const QRectF& ellipse, QPointF through)
{
    const QPointF d = through - ellipse.center();
    const qreal rx = ellipse.width() / 2;
    const qreal ry = ellipse.height() / 2;
    // Scaling x by ry and y by rx turns the ray's direction into the ellipse's parametric angle; y
    // is negated because screen y grows downwards while Qt's angles turn counter-clockwise.
    return std::atan2(-d.y() * rx, d.x() * ry) * 180.0 / std::numbers::pi;
}

QPainterPath radialArcPath(const EdgeRect& box, QPoint start, QPoint end, ArcClosure closure)
{
    QPainterPath path;
    if (!isDrawableBox(box))
        return path;
    const QRectF ellipse = canvasBox(box);
    const qreal from = radialAngle(ellipse, start);
    // A non-positive remainder is raised by a full turn, so equal rays give 360 and an end 30
    // degrees before the start gives 330.
    qreal span = std::fmod(radialAngle(ellipse, end) - from, 360.0);
    if (span <= 0)
        span += 360.0;
    if (closure == ArcClosure::Pie)
        path.moveTo(ellipse.center());
    else
        path.arcMoveTo(ellipse, from);
    path.arcTo(ellipse, from, span);
    if (closure != ArcClosure::Open)
        path.closeSubpath();
    return path;
}

void setCanvasPixel(QPainter& canvas, QPoint point, const QColor& color)
{
    // Mapping first and then resetting the transform fills exactly one device pixel even when the
    // canvas is scaled or rotated.
    const QPointF device = canvas.transform().map(QPointF(point));
    canvas.save();
    canvas.resetTransform();
    canvas.fillRect(QRect(roundToInt(device.x()), roundToInt(device.y()), 1, 1), color);
    canvas.restore();
}

QImage* canvasImage(QPainter& canvas)
{
    QPaintDevice* device = canvas.device();
    if (device == nullptr || device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage*>(device);
}

bool canDrawText()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void drawTextAt(QPainter& canvas, int x, int y, const QString& text)
{
    canvas.drawText(QPointF(x, static_cast<qreal>(y) + canvas.fontMetrics().ascent()), text);
}
