#pragma once

#include "undo/ShapeSnapshot.h"
#include "undo/UndoStep.h"

// Any edit of the shapes: the list before and after. Steps of one gesture (a drag, a stroke, the
// clicks of a polygon) merge into one, which keeps the first "before" and the last "after".
class ShapeEditCommand : public UndoStep {
public:
    // Gesture 0 is no gesture: the step never merges.
    ShapeEditCommand(Document& doc, const QString& text, Marks marks, SharedShapes before, SharedShapes after,
                     int gesture);

    std::unique_ptr<UndoStep> clone() const override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    int gesture() const { return gesture_; }
    const SharedShapes& after() const { return after_; }

protected:
    void revert() override;
    void reapply() override;

private:
    SharedShapes before_;
    SharedShapes after_;
    int gesture_;
};
