#pragma once

#include "shapes/EdgeRect.h"

#include <QPainterPath>
#include <QRectF>

class QColor;
class QImage;
class QPainter;
class QString;

// Canvas primitives with the raster semantics shapes rely on: boxes exclude their right
// and bottom edges; arcs run counter-clockwise between the rays through two radial points.

enum class ArcClosure { Open, Chord, Pie };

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
