#pragma once

#include <QList>
#include <QStringList>

class TQShapeList;

// The shape list window's actions on the shapes. Selected[i] marks QShapes[i] (drawing order,
// index 0 at the back); each move carries the marks along with their shapes.
namespace ShapeListMoves {

struct Buttons {
    bool Select = false;
    bool Delete = false;
    bool Front = false;
    bool Up = false;
    bool Down = false;
    bool Back = false;
};

// The focused shapes.
QList<bool> focusedOf(const TQShapeList& shapes);
Buttons buttonsFor(const QList<bool>& selected);

// Focuses exactly the selected shapes; the last of them becomes current.
void select(TQShapeList& shapes, const QList<bool>& selected);
// Frees the selected shapes; nothing stays focused or current.
void remove(TQShapeList& shapes, QList<bool>& selected);
// The selected shapes become the frontmost, or the backmost, in their relative order.
void toFront(TQShapeList& shapes, QList<bool>& selected);
void toBack(TQShapeList& shapes, QList<bool>& selected);
// Each selected shape changes places with its unselected neighbour toward the front or back,
// so adjacent selected shapes move as a block.
void forward(TQShapeList& shapes, QList<bool>& selected);
void backward(TQShapeList& shapes, QList<bool>& selected);

} // namespace ShapeListMoves
