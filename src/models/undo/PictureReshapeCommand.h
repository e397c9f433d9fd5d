#pragma once

#include "undo/ShapeSnapshot.h"
#include "undo/UndoStep.h"

#include <QImage>

// An edit that gives the raster another size and moves the shapes along (crop, resize): the
// other raster as for a picture edit, and the shapes before and after.
class PictureReshapeCommand : public UndoStep {
public:
    PictureReshapeCommand(Document& doc, const QString& text, QImage before, SharedShapes shapesBefore,
                          SharedShapes shapesAfter);

    std::unique_ptr<UndoStep> clone() const override;
    // Undone, the step keeps the edited raster: the larger of the two counts.
    qint64 rasterBytes() const override { return bytes_; }

protected:
    void revert() override;
    void reapply() override;

private:
    QImage other_;
    SharedShapes before_;
    SharedShapes after_;
    qint64 bytes_;
};
