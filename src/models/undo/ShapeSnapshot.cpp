/*
 * Copies every shape with its focus flag, plus the list's current index. It later rebuilds a list
 * from fresh clones of those copies, so the snapshot itself never changes and can be shared by
 * several steps.
 */
#include "undo/ShapeSnapshot.h"

#include "shapes/TQShapeList.h"

ShapeSnapshot::ShapeSnapshot(const TQShapeList& shapes)
    : current_(shapes.QShapeIndex)
{
    shapes_.reserve(static_cast<size_t>(shapes.count()));
    focused_.reserve(static_cast<size_t>(shapes.count()));
    for (int i = 0; i < shapes.count(); ++i) {
        shapes_.push_back(shapes.at(i).Clone());
        focused_.push_back(shapes.at(i).QFocused);
    }
}

ShapeSnapshot::~ShapeSnapshot() = default;

void ShapeSnapshot::restoreInto(TQShapeList& shapes) const
{
    shapes.FreeQShapes();
    for (size_t i = 0; i < shapes_.size(); ++i) {
        std::unique_ptr<TQShape> copy = shapes_[i]->Clone();
        // The recorded focus overwrites whatever selection the fresh clone came out with.
        copy->QFocused = focused_[i];
        shapes.append(std::move(copy));
    }
    shapes.QShapeIndex = current_;
    // The list's focus count is recomputed only after every flag has been set.
    shapes.CountQFocused();
}
