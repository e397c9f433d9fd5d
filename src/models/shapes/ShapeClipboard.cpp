/*
 * Keeps owned clones of the focused shapes. Each paste appends fresh clones of these, so one copy
 * can be pasted many times.
 */
#include "shapes/ShapeClipboard.h"

#include "shapes/TQShape.h"
#include "shapes/TQShapeList.h"

ShapeClipboard::ShapeClipboard() = default;
ShapeClipboard::~ShapeClipboard() = default;

void ShapeClipboard::copySelected(const TQShapeList& QShapes)
{
    QShapesBuffer.clear();
    for (int i = 0; i < QShapes.count(); ++i) {
        if (QShapes.at(i).QFocused)
            QShapesBuffer.push_back(QShapes.at(i).Clone());
    }
}

void ShapeClipboard::pasteInto(TQShapeList& QShapes) const
{
    QShapes.UnfocusQShapes();
    for (const auto& source : QShapesBuffer) {
        std::unique_ptr<TQShape> copy = source->Clone();
        // NewQName gets the copy's kind and the list's count, both taken before the append.
        copy->QName = QShapes.NewQName(copy->ShapeType(), QShapes.count());
        QShapes.append(std::move(copy));
    }
    // Counting the focused shapes after the appends sets QFocusedIndex, which then becomes the
    // current shape.
    QShapes.CountQFocused();
    QShapes.QShapeIndex = QShapes.QFocusedIndex;
}
