#pragma once

#include <QPoint>
#include <Qt>

class TQShapeList;

// How far an arrow key moves the selected shapes: a pixel, ten with Shift; (0, 0) for any other key.
QPoint nudgeOffset(int key, Qt::KeyboardModifiers modifiers);
// Moves every selected shape by `offset`.
void moveSelectedShapes(TQShapeList& shapes, QPoint offset);
