/*
 * Undo puts the shared before-snapshot back into the document's shape list, and redo puts back the
 * after-snapshot. Steps of a gesture share one id, so the undo stack offers them to each other for
 * merging. A merge keeps this step's before and takes the newer step's after.
 */
#include "undo/ShapeEditCommand.h"

#include "image/Document.h"

#include <utility>

namespace {
constexpr int ShapeEditId = 1;
}

ShapeEditCommand::ShapeEditCommand(Document& doc, const QString& text, Marks marks, SharedShapes before,
                                   SharedShapes after, int gesture)
    : UndoStep(doc, text, marks)
    , before_(std::move(before))
    , after_(std::move(after))
    , gesture_(gesture)
{
}

std::unique_ptr<UndoStep> ShapeEditCommand::clone() const
{
    return std::make_unique<ShapeEditCommand>(doc_, text(), marks(), before_, after_, gesture_);
}

int ShapeEditCommand::id() const
{
    return gesture_ != 0 ? ShapeEditId : -1;
}

bool ShapeEditCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const ShapeEditCommand*>(other);
    // Every gesture step carries the same id, so the gesture number must match too before two
    // steps become one.
    if (next->gesture_ != gesture_)
        return false;
    after_ = next->after_;
    return true;
}

void ShapeEditCommand::revert()
{
    before_->restoreInto(doc_.QShapes);
}

void ShapeEditCommand::reapply()
{
    after_->restoreInto(doc_.QShapes);
}
