/*
 * A done flag guards each direction, so a repeated undo or redo, like the stack's redo of an
 * already done step, calls nothing.
 */
#include "undo/UndoStep.h"

UndoStep::UndoStep(Document& doc, const QString& text, Marks marks)
    : QUndoCommand(text)
    , doc_(doc)
    , marks_(marks)
{
}

void UndoStep::undo()
{
    if (!done_)
        return;
    revert();
    done_ = false;
}

void UndoStep::redo()
{
    if (done_)
        return;
    reapply();
    done_ = true;
}
