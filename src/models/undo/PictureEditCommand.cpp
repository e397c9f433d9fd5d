/*
 * Undoes and redoes a raster-only edit by exchanging the document's raster with the one the step
 * holds. Each call swaps the two back, so revert and reapply must alternate.
 */
#include "undo/PictureEditCommand.h"

#include "image/Document.h"

#include <utility>

PictureEditCommand::PictureEditCommand(Document& doc, const QString& text, QImage before)
    : UndoStep(doc, text, Marks{})
    , other_(std::move(before))
{
}

std::unique_ptr<UndoStep> PictureEditCommand::clone() const
{
    return std::make_unique<PictureEditCommand>(doc_, text(), other_);
}

void PictureEditCommand::revert()
{
    // The same swap serves both directions: each call undoes the previous one.
    std::swap(doc_.ShapeBuffer, other_);
}

void PictureEditCommand::reapply()
{
    std::swap(doc_.ShapeBuffer, other_);
}
