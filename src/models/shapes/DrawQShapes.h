#pragma once

#include <QPoint>
#include <QTransform>

class QImage;
class QPainter;
class TQShapeList;

// Draws every shape of the list in drawing order onto a canvas whose coordinates are image
// pixels (the visible image after the raster was copied onto it). Updates the list's
// selection count first; text shapes update their second point from the measured text.
void DrawQShapes(QPainter& Canvas, TQShapeList& Shapes);

// The same on an image that no painter is active on.
void DrawQShapes(QImage& Image, TQShapeList& Shapes);

// The drawing transform of a shape turned by Angle (radians, clockwise on screen) about Center,
// computed in single precision.
QTransform shapeRotation(float Angle, QPoint Center);
