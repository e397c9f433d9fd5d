#pragma once

#include "image/DocumentChange.h"
#include "undo/ShapeSnapshot.h"
#include "undo/UndoStep.h"

#include <QImage>
#include <QObject>
#include <QUndoStack>

class Document;

// The history of the document's edits. Commands make their edit, then record it here as one step;
// Undo and Redo move through the steps and bring the modified marks back where they were. It
// follows the document: a new picture empties it, a saved file marks the current step as saved. The
// kept rasters stay within a memory budget: the oldest picture steps go first, together with every
// step older than them.
class UndoHistory : public QObject {
    Q_OBJECT

public:
    explicit UndoHistory(Document& doc, qint64 budget = defaultBudget());
    ~UndoHistory() override;

    // A quarter of the machine's memory, at most 2 GB.
    static qint64 defaultBudget();
    // Takes effect at the next recorded step.
    void setBudget(qint64 bytes) { budget_ = bytes; }
    qint64 budget() const { return budget_; }
    // What the steps keep in rasters now.
    qint64 rasterBytes() const;

    // The raster was changed; before is the raster as it was (shared, not copied).
    void recordPictureEdit(const QString& text, QImage before);
    // The raster took another size and the shapes moved along.
    void recordPictureReshape(const QString& text, QImage before, SharedShapes shapesBefore);
    void recordRotation(const QString& text, bool left);
    // The shapes as they are before an edit: inside a gesture the last step's result, else a copy.
    SharedShapes shapesBeforeEdit() const;
    // The shapes were changed; the marks say which modified marks the edit sets.
    void recordShapeEdit(const QString& text, SharedShapes before, UndoStep::Marks marks = {true, true});

    // Shape steps recorded between these two are one step.
    void beginGesture();
    void endGesture();

    bool canUndo() const { return stack_.canUndo(); }
    bool canRedo() const { return stack_.canRedo(); }
    QString undoText() const { return stack_.undoText(); }
    QString redoText() const { return stack_.redoText(); }
    int count() const { return stack_.count(); }
    int index() const { return stack_.index(); }
    void undo();
    void redo();

    // A new picture: no step reaches it. Its modified flags tell whether it starts saved. The
    // history clears itself when the document reports a replaced picture; a settings file's
    // picture, read into the fields, asks for it.
    void clear();

signals:
    // The budget dropped steps: the newest one when it could not be kept at all, else older ones.
    void stepsDropped(bool newest);

private:
    void push(std::unique_ptr<UndoStep> step);
    void keepWithinBudget();
    void dropOldest(int dropped);
    void follow(DocumentChanges what);
    // The document's flags that are false mark the current step as saved.
    void flagsSaved();
    void restoreMarks(QSize sizeBefore);
    // Whether a step between the two indices sets the picture's (or the shapes') modified mark.
    bool marksBetween(int from, int to, bool picture) const;
    const UndoStep* stepAt(int index) const;

    Document& doc_;
    QUndoStack stack_;
    qint64 budget_;
    // The step index at which the picture or the shapes were last saved; −1 when no step reaches it.
    int pictureClean_ = 0;
    int shapesClean_ = 0;
    int gesture_ = 0;
    int lastGesture_ = 0;
};
