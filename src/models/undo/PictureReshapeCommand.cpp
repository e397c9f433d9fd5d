/*
 * Undoes and redoes a crop or resize by swapping rasters, as a picture edit does, and restoring
 * the shape snapshot for the side being returned to.
 */
#include "undo/PictureReshapeCommand.h"

#include "image/Document.h"

#include <algorithm>
#include <utility>

PictureReshapeCommand::PictureReshapeCommand(Document& doc, const QString& text, QImage before,
                                             SharedShapes shapesBefore, SharedShapes shapesAfter)
    : UndoStep(doc, text, Marks{})
    , other_(std::move(before))
    , before_(std::move(shapesBefore))
    , after_(std::move(shapesAfter))
    , bytes_(std::max(other_.sizeInBytes(), doc.ShapeBuffer.sizeInBytes()))
{
}

std::unique_ptr<UndoStep> PictureReshapeCommand::clone() const
{
    // The clone gets the same snapshot handles as the original.
    return std::make_unique<PictureReshapeCommand>(doc_, text(), other_, before_, after_);
}

void PictureReshapeCommand::revert()
{
    std::swap(doc_.ShapeBuffer, other_);
    // The raster swap and the shape restore happen together, so the shapes always match the
    // raster's size.
    before_->restoreInto(doc_.QShapes);
}

void PictureReshapeCommand::reapply()
{
    std::swap(doc_.ShapeBuffer, other_);
    after_->restoreInto(doc_.QShapes);
}
