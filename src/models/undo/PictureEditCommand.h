#pragma once

#include "undo/UndoStep.h"

#include <QImage>

// An edit of the raster alone (an effect, the colour balance, red eyes). The step keeps the
// other raster: the one before the edit while it is done, the edited one while it is undone, so
// undo and redo exchange two rasters and copy no pixel.
class PictureEditCommand : public UndoStep {
public:
    PictureEditCommand(Document& doc, const QString& text, QImage before);

    std::unique_ptr<UndoStep> clone() const override;
    qint64 rasterBytes() const override { return other_.sizeInBytes(); }

protected:
    void revert() override;
    void reapply() override;

private:
    QImage other_;
};
