/*
 * Turns an arrow key into an offset and moves every focused shape by it through that shape's Move.
 */
#include "shapes/ShapeNudge.h"

#include "shapes/TQShapeList.h"

QPoint nudgeOffset(int key, Qt::KeyboardModifiers modifiers)
{
    // Shift anywhere in the modifiers gives ten pixels, whatever other modifiers are held with it.
    const int step = modifiers.testFlag(Qt::ShiftModifier) ? 10 : 1;
    switch (key) {
    case Qt::Key_Left:
        return {-step, 0};
    case Qt::Key_Right:
        return {step, 0};
    case Qt::Key_Up:
        return {0, -step};
    case Qt::Key_Down:
        return {0, step};
    default:
        return {};
    }
}

void moveSelectedShapes(TQShapeList& shapes, QPoint offset)
{
    for (int i = 0; i < shapes.count(); ++i) {
        if (shapes.at(i).QFocused)
            shapes.at(i).Move(offset.x(), offset.y());
    }
}
