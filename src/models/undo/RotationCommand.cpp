/*
 * Undoes a quarter turn by rotating the document the other way and redoes it by rotating the same
 * way again, so only the direction is stored.
 */
#include "undo/RotationCommand.h"

#include "image/Document.h"

RotationCommand::RotationCommand(Document& doc, const QString& text, bool left)
    : UndoStep(doc, text, Marks{})
    , left_(left)
{
}

std::unique_ptr<UndoStep> RotationCommand::clone() const
{
    return std::make_unique<RotationCommand>(doc_, text(), left_);
}

void RotationCommand::revert()
{
    doc_.rotate(!left_);
}

void RotationCommand::reapply()
{
    doc_.rotate(left_);
}
