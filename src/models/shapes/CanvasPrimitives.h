#pragma once

#include "shapes/EdgeRect.h"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

class QColor;
class QImage;
class QString;

// Canvas primitives with the raster semantics shapes rely on: boxes exclude their right
// and bottom edges; arcs run counter-clockwise between the rays through two radial points.

enum class ArcClosure { Open, Chord, Pie };

// Under a rotation device coordinates are fractional and must round to the nearest pixel, as
// whole coordinates do without one. Qt fills a pixel when its centre is inside, which rounds,
// but a cosmetic pen lights the pixel whose square holds the point, which truncates; so its
// outline is drawn apart, half a device pixel further.
bool strokeTruncates(const QPainter& canvas);

// Draws with the canvas's pen and brush, device coordinates rounded as described above.
template <typename DrawCall>
void drawRounded(QPainter& canvas, DrawCall draw)
{
    if (!strokeTruncates(canvas)) {
        draw();
        return;
    }
    const QPen pen = canvas.pen();
    const QBrush brush = canvas.brush();
    const QTransform transform = canvas.transform();
    if (brush.style() != Qt::NoBrush) {
        canvas.setPen(Qt::NoPen);
        draw();
        canvas.setPen(pen);
    }
    canvas.setBrush(Qt::NoBrush);
    canvas.setTransform(transform * QTransform::fromTranslate(0.5, 0.5));
    draw();
    canvas.setTransform(transform);
    canvas.setBrush(brush);
}

void drawPathRounded(QPainter& canvas, const QPainterPath& path);

// The geometry QPainter strokes for a box, so that a 1-pixel outline covers Left..Right-1.
QRectF canvasBox(const EdgeRect& box);
bool isDrawableBox(const EdgeRect& box);

void drawBoxRectangle(QPainter& canvas, const EdgeRect& box);
void drawBoxEllipse(QPainter& canvas, const EdgeRect& box);

// Parametric angle in degrees of the point where the ray from the box's centre through
// the given point meets the ellipse inscribed in the box.
qreal radialAngle(const QRectF& ellipse, QPointF through);

// The arc of the ellipse in the box from the ray through start counter-clockwise to the
// ray through end (a full turn when both rays coincide), open or closed as a chord or pie.
QPainterPath radialArcPath(const EdgeRect& box, QPoint start, QPoint end, ArcClosure closure);

// One device pixel at the transformed position of the point.
void setCanvasPixel(QPainter& canvas, QPoint point, const QColor& color);

// The raster the canvas paints on, or nullptr when it paints on anything else.
QImage* canvasImage(QPainter& canvas);

// Text needs the font database of a QGuiApplication.
bool canDrawText();

// Text with its cell's top-left corner at (x, y), in the canvas pen colour.
void drawTextAt(QPainter& canvas, int x, int y, const QString& text);
