#pragma once

#include "undo/UndoStep.h"

// A quarter turn of the raster. It keeps nothing: the turn the other way undoes it.
class RotationCommand : public UndoStep {
public:
    RotationCommand(Document& doc, const QString& text, bool left);

    std::unique_ptr<UndoStep> clone() const override;

protected:
    void revert() override;
    void reapply() override;

private:
    bool left_;
};
