#pragma once

#include <QUndoCommand>

#include <memory>

class Document;

// One step of the history. A step is recorded after its edit is made, so the stack's redo() at
// the push does nothing; after an undo, redo() makes the edit again.
class UndoStep : public QUndoCommand {
public:
    // Which modified marks the edit sets: the image's, the shapes'.
    struct Marks {
        bool picture = true;
        bool shapes = false;
    };

    UndoStep(Document& doc, const QString& text, Marks marks);

    void undo() final;
    void redo() final;

    // A step of the same edit, done, sharing the stored rasters and shapes: the history rebuilds
    // its stack from these when it drops the oldest steps.
    virtual std::unique_ptr<UndoStep> clone() const = 0;
    // The memory of the rasters the step keeps; the history's budget counts these.
    virtual qint64 rasterBytes() const { return 0; }
    Marks marks() const { return marks_; }

protected:
    virtual void revert() = 0;
    virtual void reapply() = 0;

    Document& doc_;

private:
    Marks marks_;
    bool done_ = true;
};
