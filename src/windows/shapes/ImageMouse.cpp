/*
 * Turns press, move and release on the image into crop-frame drags, selection, the lasso, moving,
 * reshaping, rotating and pencil strokes. A press sets drag_, OldX, OldY and CurPoint; each move
 * applies them and the release ends the drag. Outside crop mode a shape press opens an undo
 * gesture that its release closes, so the edits recorded on the moves make one step. Polygon and
 * Bezier collect points into collected_ on releases until a right click or a tool change; fill
 * makes one shape on a release.
 */
#include "shapes/ImageMouse.h"

#include "image/Document.h"
#include "seams/DocumentContext.h"
#include "seams/HintWindow.h"
#include "seams/ImageControl.h"
#include "shapes/ShapeCommands.h"
#include "shapes/ShapeMath.h"
#include "shapes/ShapePen.h"
#include "shapes/TQManyPoints.h"
#include "shapes/TQShapeList.h"
#include "state/ProgramState.h"
#include "text/MessageTable.h"
#include "undo/UndoHistory.h"

#include <QPen>

#include <cmath>
#include <numbers>

ImageMouse::ImageMouse(DocumentContext& context, ImageControl& image, HintWindow& hint)
    : context_(context)
    , image_(image)
    , hint_(hint)
{
}

// Works from the points placed so far: none asks for the start point and one asks for the first
// control point. After that, count % 3 gives 2 for the second control point, 0 for the end point,
// and 1 for a first control point with an offer to finish; 4 points, for example, give 1.
QString ImageMouse::bezierHint(int pointCount)
{
    const QString p = msg(Msg::BezierHintLeftClick);
    const QString s = msg(Msg::BezierHintPointOf);
    const QString k = msg(Msg::BezierHintControl);
    if (pointCount == 0)
        return p + msg(Msg::BezierHintStart) + s;
    if (pointCount == 1)
        return p + msg(Msg::BezierHintFirst) + k + s + ".";
    switch (pointCount % 3) {
    case 2:
        return p + msg(Msg::BezierHintSecond) + k + s + ".";
    case 0:
        return p + msg(Msg::BezierHintEnd) + s + ".";
    default:
        return p + msg(Msg::BezierHintFirst) + k + s + msg(Msg::BezierHintFinish);
    }
}

// The local point is the image point rotated back into the current shape's unrotated frame, where
// its handles and points are tested.
ImageMouse::Mapped ImageMouse::map(QPoint position) const
{
    const QPoint image = image_.toImagePoint(position);
    const TQShapeList& shapes = context_.document().QShapes;
    return {image, shapes.QShapeIndex >= 0 ? shapes.RotateQPoint(shapes.QShapeIndex, image) : position};
}

// These tools act only on the release.
bool ImageMouse::collectsClicks() const
{
    return tool_ == MouseTool::Polygon || tool_ == MouseTool::Bezier || tool_ == MouseTool::Fill;
}

// Checked against the list's current shape each time, so points never go to a shape that stopped
// being current.
TQShape* ImageMouse::collectedShape()
{
    TQShape* current = context_.document().QShapes.current();
    return collected_ != nullptr && current == collected_ ? current : nullptr;
}

// An open polygon or Bezier curve is finished and selected before the switch.
void ImageMouse::setTool(MouseTool tool)
{
    if (tool_ == MouseTool::Polygon || tool_ == MouseTool::Bezier)
        finishPolygon();
    tool_ = tool;
    collected_ = nullptr;
}

// Unlike setTool, this finishes nothing; only a current shape of the tool's own kind becomes the
// collected one.
void ImageMouse::restoreTool(MouseTool tool)
{
    tool_ = tool;
    TQShape* current = context_.document().QShapes.current();
    const bool continues = current != nullptr
        && ((tool == MouseTool::Polygon && current->ShapeType() == qsPolygon)
            || (tool == MouseTool::Bezier && current->ShapeType() == qsBezier));
    collected_ = continues ? current : nullptr;
}

void ImageMouse::cancelToolModes()
{
    setTool(MouseTool::None);
    hint_.hideHint();
}

// Nothing happens while the shape buffer is null. In crop mode only a left press, which starts a
// crop-frame drag, does anything.
void ImageMouse::ImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position)
{
    commands_->hideCoordEditor();
    if (context_.document().ShapeBuffer.isNull())
        return;
    if (context_.document().IsCrop) {
        if (button == Qt::LeftButton)
            pressOnCropFrame(image_.toImagePoint(position));
        return;
    }
    if (collectsClicks())
        return;
    // With the pencil, a right press draws like a left one instead of opening the menu.
    if (button == Qt::RightButton && tool_ != MouseTool::Pencil) {
        image_.popupShapeMenu();
        return;
    }
    drag_ = MouseDrag::Shapes;
    // Opened first, so every edit until the release, which ends it, is one undo step.
    context_.history().beginGesture();
    pressOnImage(shift, map(position));
}

// CurPoint counts as a handle only while it lies within the frame's points; otherwise a press
// inside the frame moves it whole.
void ImageMouse::pressOnCropFrame(QPoint imagePoint)
{
    const TQCropShape& frame = context_.document().CropShape;
    drag_ = MouseDrag::CropFrame;
    IsCropShape = frame.IsRect(imagePoint);
    CurPoint = frame.GetPoint(imagePoint.x(), imagePoint.y());
    OldX = imagePoint.x();
    OldY = imagePoint.y();
}

// Without a crop drag only the cursor changes: a hand shows over a handle when no button is held.
void ImageMouse::moveOverCropFrame(Qt::MouseButtons buttons, QPoint imagePoint)
{
    TQCropShape& frame = context_.document().CropShape;
    if (drag_ != MouseDrag::CropFrame) {
        const bool onHandle = buttons == Qt::NoButton && frame.GetPoint(imagePoint.x(), imagePoint.y()) >= 0;
        image_.setImageCursor(onHandle ? Qt::PointingHandCursor : Qt::CrossCursor);
        return;
    }
    // A grabbed handle jumps to the pointer. A whole-frame drag moves by the step since the last
    // event, so a pointer at 100, then 103, then 105 moves the frame by 3 and then by 2. A press
    // on neither changes nothing and reports nothing.
    if (CurPoint >= 0 && CurPoint < frame.QPoints.size()) {
        frame.QPoints[CurPoint] = imagePoint;
        frame.CreateRect();
    } else if (IsCropShape) {
        frame.Move(imagePoint.x() - OldX, imagePoint.y() - OldY);
        OldX = imagePoint.x();
        OldY = imagePoint.y();
    } else {
        return;
    }
    context_.document().cropFrameMoved();
}

// When one shape is selected and current, its rotate handle starts a rotation, and a press on the
// shape grabs a point while keeping the selection. A CurPoint of -1 then moves the shape whole.
void ImageMouse::pressOnImage(Qt::KeyboardModifiers shift, const Mapped& p)
{
    if (tool_ == MouseTool::Pencil) {
        startStroke(p);
        return;
    }
    TQShapeList& shapes = context_.document().QShapes;
    const int index = shapes.QShapeAt(p.image.x(), p.image.y());
    OldX = p.image.x();
    OldY = p.image.y();
    TQShape* current = shapes.current();
    if (shapes.QFocusedCount == 1 && current != nullptr) {
        if (current->IsRotate(p.local.x(), p.local.y())) {
            drag_ = MouseDrag::Rotate;
            OldX = p.local.x();
            OldY = p.local.y();
            return;
        }
        if (index == shapes.QShapeIndex) {
            CurPoint = current->GetPoint(p.local.x(), p.local.y());
            return;
        }
    }
    CurPoint = -1;
    selectByPress(shift, index, p);
    context_.document().selectionEdited();
}

// The new pencil shape is remembered as collected so the moves add points to it.
void ImageMouse::startStroke(const Mapped& p)
{
    context_.document().QShapes.UnfocusQShapes();
    commands_->CreateQShape(p.image.x(), p.image.y(), qsPencil);
    collected_ = context_.document().QShapes.current();
}

// Ctrl toggles the hit shape and never starts a lasso. Without Ctrl, a hit on a shape that is
// already selected keeps the whole selection, so the drag moves it together; any other hit becomes
// the only selection. A miss clears the selection and starts a zero-size lasso at the press.
void ImageMouse::selectByPress(Qt::KeyboardModifiers shift, int index, const Mapped& p)
{
    TQShapeList& shapes = context_.document().QShapes;
    if (shift & Qt::ControlModifier) {
        if (index >= 0) {
            shapes.at(index).QFocused = !shapes.at(index).QFocused;
            shapes.CountQFocused();
        }
        return;
    }
    if (index >= 0) {
        shapes.CountQFocused();
        if (shapes.QFocusedCount == 0) {
            shapes.at(index).QFocused = true;
            shapes.QShapeIndex = index;
        } else if (!shapes.at(index).QFocused) {
            shapes.UnfocusQShapes();
            shapes.QShapeIndex = index;
            shapes.at(index).QFocused = true;
        }
        return;
    }
    shapes.UnfocusQShapes();
    shapes.QShapeIndex = -1;
    drag_ = MouseDrag::Lasso;
    LassoRect = EdgeRect{p.image.x(), p.image.y(), p.image.x(), p.image.y()};
}

// The pointer position is shown on every move, before any mode check.
void ImageMouse::ImageMouseMove(Qt::MouseButtons buttons, QPoint position)
{
    if (context_.document().ShapeBuffer.isNull())
        return;
    const Mapped p = map(position);
    image_.showPointerPosition(p.image);
    if (context_.document().IsCrop) {
        moveOverCropFrame(buttons, p.image);
        return;
    }
    if (drag_ == MouseDrag::Lasso) {
        LassoRect.Right = p.image.x();
        LassoRect.Bottom = p.image.y();
        drawLasso();
        return;
    }
    if (collectsClicks())
        return;
    updateCursor(p, buttons);
    if (drag_ == MouseDrag::None)
        return;
    TQShapeList& shapes = context_.document().QShapes;
    // The pencil or a single selected shape gets the full drag; several selected shapes can only
    // move together.
    if (shapes.QShapeIndex >= 0 && (tool_ == MouseTool::Pencil || shapes.QFocusedCount == 1))
        dragCurrentShape(p);
    else if (shapes.QFocusedCount > 1)
        moveSelection(p);
}

// A hand shows only when no button is held and the pointer is over the rotate handle or a point of
// the single selected shape.
void ImageMouse::updateCursor(const Mapped& p, Qt::MouseButtons buttons)
{
    const TQShapeList& shapes = context_.document().QShapes;
    const TQShape* current = shapes.QShapeIndex >= 0 ? &shapes.at(shapes.QShapeIndex) : nullptr;
    const bool onHandle = buttons == Qt::NoButton && shapes.QFocusedCount == 1 && current != nullptr
        && (current->IsRotate(p.local.x(), p.local.y()) || current->GetPoint(p.local.x(), p.local.y()) >= 0);
    image_.setImageCursor(onHandle ? Qt::PointingHandCursor : Qt::CrossCursor);
}

// A snapshot is taken before each event's change and recorded after it; the press's gesture joins
// these records into one step.
void ImageMouse::dragCurrentShape(const Mapped& p)
{
    Document& doc = context_.document();
    TQShape& shape = *doc.QShapes.current();
    UndoHistory& history = context_.history();
    // A stroke that is no longer the current shape stops growing.
    if (tool_ == MouseTool::Pencil && collectedShape() == nullptr)
        return;
    SharedShapes before = history.shapesBeforeEdit();
    QString stepText = tr("Move Shapes");
    if (tool_ == MouseTool::Pencil) {
        static_cast<TQManyPoints&>(*collectedShape()).AddPoint(p.local.x(), p.local.y());
        stepText = tr("Add Pencil");
    } else if (drag_ == MouseDrag::Rotate) {
        // Half a degree per pixel of right-plus-down displacement since the press, each event.
        const float turn =
            static_cast<float>((p.local.x() - OldX) + (p.local.y() - OldY)) / 360.0f * std::numbers::pi_v<float>;
        // OldX and OldY stay at the press point, so each event adds the whole displacement again:
        // 10 right and 8 down add 18 / 360 * pi, about 0.157 radians.
        shape.QAngle = shape.QAngle + turn;
        stepText = tr("Rotate Shape");
    } else if (CurPoint >= 0 && CurPoint < shape.QPoints.size()) {
        shape.QPoints[CurPoint] = p.local;
        stepText = tr("Reshape Shape");
    } else {
        // Moves by the step since the last event, then advances the reference point.
        shape.Move(p.image.x() - OldX, p.image.y() - OldY);
        OldX = p.image.x();
        OldY = p.image.y();
    }
    shape.CreateRect();
    history.recordShapeEdit(stepText, std::move(before));
    // The picture's mark follows when the gesture ends.
    doc.shapesEdited(false);
}

// All selected shapes get the same step, because the reference advances only after the loop.
void ImageMouse::moveSelection(const Mapped& p)
{
    Document& doc = context_.document();
    TQShapeList& shapes = doc.QShapes;
    SharedShapes before = context_.history().shapesBeforeEdit();
    for (int i = 0; i < shapes.count(); ++i) {
        if (shapes.at(i).QFocused)
            shapes.at(i).Move(p.image.x() - OldX, p.image.y() - OldY);
    }
    OldX = p.image.x();
    OldY = p.image.y();
    context_.history().recordShapeEdit(tr("Move Shapes"), std::move(before));
    doc.shapesEdited(false);
}

// Drawn with the initial rectangle style and the initial point colour and width.
void ImageMouse::drawLasso()
{
    context_.document().selectionEdited();
    const InitShapeProperties& init = context_.state().InitProperties;
    image_.showLasso(QRect(QPoint(LassoRect.Left, LassoRect.Top), QPoint(LassoRect.Right, LassoRect.Bottom)),
                     makeQPen(init.InitRectStyle, init.InitPointColor, init.InitPointWidth));
}

// A crop release only ends the drag, since crop presses open no gesture.
void ImageMouse::ImageMouseUp(Qt::MouseButton button, QPoint position)
{
    if (context_.document().ShapeBuffer.isNull())
        return;
    if (drag_ == MouseDrag::CropFrame || context_.document().IsCrop) {
        drag_ = MouseDrag::None;
        return;
    }
    if (collectsClicks()) {
        releaseCollectingTool(button, image_.toImagePoint(position));
        return;
    }
    releaseDrag();
    context_.history().endGesture();
}

// Fill is one-shot: the tool is disarmed before the fill shape is made at the release point.
void ImageMouse::releaseCollectingTool(Qt::MouseButton button, QPoint imagePoint)
{
    if (tool_ == MouseTool::Fill) {
        tool_ = MouseTool::None;
        hint_.hideHint();
        commands_->CreateQShape(imagePoint.x(), imagePoint.y(), qsFill);
        return;
    }
    bool added = false;
    // Only a left release adds a point, and an edit is recorded here only when a point was added,
    // since a new shape records its own creation.
    if (button == Qt::LeftButton) {
        SharedShapes before = context_.history().shapesBeforeEdit();
        added = addCollectedPoint(imagePoint);
        if (added) {
            commands_->SetShapeProp();
            context_.history().recordShapeEdit(tr("Add Point"), std::move(before));
        }
    } else if (button == Qt::RightButton) {
        finishPolygon();
    }
    commands_->SetShapeProp();
    reportChange(true, added);
}

// With nothing collected, the release creates the shape at that point and opens the gesture that
// finishPolygon closes.
bool ImageMouse::addCollectedPoint(QPoint imagePoint)
{
    const bool bezier = tool_ == MouseTool::Bezier;
    auto* shape = static_cast<TQManyPoints*>(collectedShape());
    if (shape == nullptr) {
        // The shape and all its points are one step.
        context_.history().beginGesture();
        commands_->CreateQShape(imagePoint.x(), imagePoint.y(), bezier ? qsBezier : qsPolygon);
        collected_ = context_.document().QShapes.current();
        if (bezier)
            hint_.showHint(bezierHint(1));
        return false;
    }
    // The hint follows the count after adding, so the fourth point shows bezierHint(4).
    shape->AddPoint(imagePoint.x(), imagePoint.y());
    if (bezier)
        hint_.showHint(bezierHint(int(shape->QPoints.size())));
    return true;
}

// Edited shapes take precedence over a selection-only redraw, which takes precedence over a plain
// command-state refresh.
void ImageMouse::reportChange(bool redraw, bool edited)
{
    Document& doc = context_.document();
    // Shapes not yet saved are part of the picture, so its mark follows theirs.
    if (edited || doc.QShapesModify()) {
        doc.shapesEdited();
    } else if (redraw) {
        doc.selectionEdited();
    } else {
        context_.commandsChanged();
    }
}

// Setting the bounds and selecting the shape are recorded as one edit. The gesture ends even when
// nothing was collected, and the tool is disarmed.
void ImageMouse::finishPolygon()
{
    UndoHistory& history = context_.history();
    if (TQShape* shape = collectedShape()) {
        SharedShapes before = history.shapesBeforeEdit();
        shape->CreateRect();
        shape->QFocused = true;
        history.recordShapeEdit(tr("Add Point"), std::move(before));
    }
    history.endGesture();
    tool_ = MouseTool::None;
    collected_ = nullptr;
    hint_.hideHint();
}

// A pencil stroke ends on release: it is selected and given its bounds, with a snapshot taken
// before that and recorded after the view refresh. The pencil disarms after one stroke.
void ImageMouse::releaseDrag()
{
    TQShapeList& shapes = context_.document().QShapes;
    bool redraw = false;
    SharedShapes strokeBefore;
    if (drag_ != MouseDrag::None && tool_ == MouseTool::Pencil) {
        if (TQShape* stroke = collectedShape()) {
            strokeBefore = context_.history().shapesBeforeEdit();
            stroke->QFocused = true;
            stroke->CreateRect();
        }
        redraw = true;
        tool_ = MouseTool::None;
        collected_ = nullptr;
        hint_.hideHint();
    }
    // Shapes whose centres fall inside the rectangle are selected, the press having already
    // cleared the rest; if exactly one is selected, it becomes current.
    if (drag_ == MouseDrag::Lasso) {
        image_.hideLasso();
        const EdgeRect box =
            EdgeRect::fromCorners(QPoint(LassoRect.Left, LassoRect.Top), QPoint(LassoRect.Right, LassoRect.Bottom));
        for (int i = 0; i < shapes.count(); ++i) {
            TQShape& shape = shapes.at(i);
            shape.CalcCenter();
            if (box.contains(shape.QCenter))
                shape.QFocused = true;
        }
        shapes.CountQFocused();
        if (shapes.QFocusedCount == 1)
            shapes.QShapeIndex = shapes.QFocusedIndex;
        redraw = true;
    }
    drag_ = MouseDrag::None;
    commands_->SetShapeProp();
    if (strokeBefore)
        context_.history().recordShapeEdit(tr("Add Pencil"), std::move(strokeBefore));
    reportChange(redraw);
}
