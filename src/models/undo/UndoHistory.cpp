#include "undo/UndoHistory.h"

#include "image/Document.h"
#include "undo/PictureEditCommand.h"
#include "undo/PictureReshapeCommand.h"
#include "undo/RotationCommand.h"
#include "undo/ShapeEditCommand.h"

#include <algorithm>
#include <vector>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

UndoHistory::UndoHistory(Document& doc, qint64 budget)
    : doc_(doc)
    , budget_(budget)
{
    connect(&doc_, &Document::changed, this, &UndoHistory::follow);
}

void UndoHistory::follow(DocumentChanges what)
{
    if (what & DocumentChange::PictureReplaced)
        clear();
    if (what & DocumentChange::File)
        flagsSaved();
}

UndoHistory::~UndoHistory() = default;

qint64 UndoHistory::defaultBudget()
{
    constexpr qint64 ceiling = qint64(2) * 1024 * 1024 * 1024;
#if defined(Q_OS_UNIX) && defined(_SC_PHYS_PAGES)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return std::min(ceiling, qint64(pages) * pageSize / 4);
#endif
    return ceiling;
}

qint64 UndoHistory::rasterBytes() const
{
    qint64 bytes = 0;
    for (int i = 0; i < stack_.count(); ++i)
        bytes += stepAt(i)->rasterBytes();
    return bytes;
}

const UndoStep* UndoHistory::stepAt(int index) const
{
    return static_cast<const UndoStep*>(stack_.command(index));
}

void UndoHistory::recordPictureEdit(const QString& text, QImage before)
{
    push(std::make_unique<PictureEditCommand>(doc_, text, std::move(before)));
}

void UndoHistory::recordPictureReshape(const QString& text, QImage before, SharedShapes shapesBefore)
{
    push(std::make_unique<PictureReshapeCommand>(doc_, text, std::move(before), std::move(shapesBefore),
                                                 snapshotOf(doc_.QShapes)));
}

void UndoHistory::recordRotation(const QString& text, bool left)
{
    push(std::make_unique<RotationCommand>(doc_, text, left));
}

SharedShapes UndoHistory::shapesBeforeEdit() const
{
    if (gesture_ != 0 && stack_.index() == stack_.count() && stack_.count() > 0) {
        const auto* top = dynamic_cast<const ShapeEditCommand*>(stepAt(stack_.count() - 1));
        if (top != nullptr && top->gesture() == gesture_)
            return top->after();
    }
    return snapshotOf(doc_.QShapes);
}

void UndoHistory::recordShapeEdit(const QString& text, SharedShapes before, UndoStep::Marks marks)
{
    push(std::make_unique<ShapeEditCommand>(doc_, text, marks, std::move(before), snapshotOf(doc_.QShapes), gesture_));
}

void UndoHistory::beginGesture()
{
    gesture_ = ++lastGesture_;
}

void UndoHistory::endGesture()
{
    gesture_ = 0;
}

void UndoHistory::push(std::unique_ptr<UndoStep> step)
{
    // The push discards the steps above the current one; a saved state among them stays reachable
    // only when those steps left the picture (or the shapes) as they are now.
    const int index = stack_.index();
    if (pictureClean_ > index)
        pictureClean_ = marksBetween(index, pictureClean_, true) ? -1 : index;
    if (shapesClean_ > index)
        shapesClean_ = marksBetween(index, shapesClean_, false) ? -1 : index;
    stack_.push(step.release());
    keepWithinBudget();
}

void UndoHistory::keepWithinBudget()
{
    qint64 bytes = rasterBytes();
    if (bytes <= budget_)
        return;
    // Steps go from the oldest up to and including enough picture steps.
    int dropped = 0;
    while (dropped < stack_.count() && bytes > budget_)
        bytes -= stepAt(dropped++)->rasterBytes();
    const bool newest = dropped == stack_.count();
    dropOldest(dropped);
    emit stepsDropped(newest);
}

void UndoHistory::dropOldest(int dropped)
{
    // A saved state among the dropped steps lives on in the oldest kept one when the steps between
    // left the picture (or the shapes) as they were.
    const auto shifted = [this, dropped](int clean, bool picture) {
        if (clean >= dropped)
            return clean - dropped;
        return clean < 0 || marksBetween(clean, dropped, picture) ? -1 : 0;
    };
    pictureClean_ = shifted(pictureClean_, true);
    shapesClean_ = shifted(shapesClean_, false);
    // QUndoStack removes commands only from the top, so the kept steps are pushed anew; their
    // copies share the rasters and shapes, and a recorded step is done, so the push changes nothing.
    std::vector<std::unique_ptr<UndoStep>> kept;
    for (int i = dropped; i < stack_.count(); ++i)
        kept.push_back(stepAt(i)->clone());
    stack_.clear();
    for (auto& step : kept)
        stack_.push(step.release());
    if (gesture_ != 0)
        beginGesture();
}

void UndoHistory::undo()
{
    if (!canUndo())
        return;
    endGesture();
    const QSize sizeBefore = doc_.imageSize();
    stack_.undo();
    restoreMarks(sizeBefore);
}

void UndoHistory::redo()
{
    if (!canRedo())
        return;
    endGesture();
    const QSize sizeBefore = doc_.imageSize();
    stack_.redo();
    restoreMarks(sizeBefore);
}

bool UndoHistory::marksBetween(int from, int to, bool picture) const
{
    for (int i = std::min(from, to); i < std::max(from, to); ++i) {
        const UndoStep::Marks marks = stepAt(i)->marks();
        if (picture ? marks.picture : marks.shapes)
            return true;
    }
    return false;
}

void UndoHistory::restoreMarks(QSize sizeBefore)
{
    const int index = stack_.index();
    const DocumentChanges what = DocumentChange::Restored | DocumentChange::Shapes
        | (doc_.imageSize() != sizeBefore ? DocumentChange::Resized : DocumentChange::Raster);
    doc_.restoreMarks(pictureClean_ < 0 || marksBetween(pictureClean_, index, true),
                      shapesClean_ < 0 || marksBetween(shapesClean_, index, false), what);
}

void UndoHistory::clear()
{
    stack_.clear();
    pictureClean_ = doc_.IsModify() ? -1 : 0;
    shapesClean_ = doc_.QShapesModify() ? -1 : 0;
    endGesture();
}

void UndoHistory::flagsSaved()
{
    if (!doc_.IsModify())
        pictureClean_ = stack_.index();
    if (!doc_.QShapesModify())
        shapesClean_ = stack_.index();
    // A gesture going on starts a new step, so the saved one is not merged into.
    if (gesture_ != 0)
        beginGesture();
}
