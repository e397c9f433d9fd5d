/*
 * Turns mouse presses, moves and releases on the image into edits of the document's TQShapeList. A
 * press hit-tests and sets the mode flags (rotation, vertex, move, lasso or pencil), and each move
 * then acts on whichever flag is set, with OldX and OldY as its reference point. A release
 * finishes strokes and lassos, clears the drag flags and refreshes selection and menu state
 * through ShapeCommands. The polygon, Bezier and fill tools, which ShapeCommands arms, ignore
 * presses and drags and act on each release instead. setCommands must be called before any event
 * that creates a shape.
 */
#include "shapes/ImageMouse.h"

#include "app/AppWindows.h"
#include "base/MessageTable.h"
#include "app/TMainForm.h"
#include "app/THelpForm.h"
#include "image/ImageView.h"
#include "shapes/InitShapeProperties.h"
#include "shapes/ShapeCommands.h"
#include "shapes/ShapeMath.h"
#include "shapes/ShapePen.h"
#include "shapes/TQManyPoints.h"
#include "shapes/TQShapeList.h"

#include <QCursor>
#include <QMenu>
#include <QPainter>

#include <cmath>
#include <numbers>

ImageMouse::ImageMouse(TMainForm& form)
    : form_(form)
{
}

// The count is the number of points already placed: 0 asks for the start, 1 for the first control
// point, and after that a cycle of three repeats: 2 asks for the second control point, 3 for the
// end point, 4 for a first control point again along with the finish hint, 5 for the second
// control point, and so on.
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
    case 2: return p + msg(Msg::BezierHintSecond) + k + s + ".";
    case 0: return p + msg(Msg::BezierHintEnd) + s + ".";
    default: return p + msg(Msg::BezierHintFirst) + k + s + msg(Msg::BezierHintFinish);
    }
}

// image is the point in image coordinates; local is that point turned into the current shape's
// unrotated frame, which the handle and vertex hit tests need.
ImageMouse::Mapped ImageMouse::map(QPoint position) const
{
    const QPoint image = form_.ConvertCoord(position);
    const TQShapeList& shapes = form_.document().QShapes;
    return {image, shapes.QShapeIndex >= 0 ? shapes.RotateQPoint(shapes.QShapeIndex, image) : position};
}

void ImageMouse::cancelToolModes()
{
    // A polygon or Bezier in progress is finalized, not dropped.
    if (IsPoly)
        finishPolygon();
    IsPencil = false;
    IsFill = false;
    form_.windows().HelpForm->HideHelp();
}

void ImageMouse::ImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position)
{
    // While the polygon or fill tool is armed, presses do nothing; those tools act on the release.
    if (form_.document().Visible.isNull() || IsPoly || IsFill)
        return;
    // The right button opens the shape menu, except while the pencil is armed.
    if (button == Qt::RightButton && !IsPencil) {
        form_.ShapeMenu->popup(QCursor::pos());
        return;
    }
    IsDown = true;
    pressOnImage(shift, map(position));
}

void ImageMouse::pressOnImage(Qt::KeyboardModifiers shift, const Mapped& p)
{
    TQShapeList& shapes = form_.document().QShapes;
    // With the pencil armed, each press starts a new pencil shape at the pointer, and later moves
    // add points to it.
    if (IsPencil) {
        shapes.UnfocusQShapes();
        commands_->CreateQShape(p.image.x(), p.image.y(), qsPencil);
        return;
    }
    const int index = shapes.QShapeAt(p.image.x(), p.image.y());
    OldX = p.image.x();
    OldY = p.image.y();
    TQShape* current = shapes.current();
    // With one shape focused, a press on its rotate handle starts a rotation and keeps the local
    // point as its origin; a press on the shape itself picks the vertex under the pointer, or -1,
    // which makes a drag move the whole shape.
    if (shapes.QFocusedCount == 1 && current != nullptr) {
        IsRot = current->IsRotate(p.local.x(), p.local.y());
        if (IsRot) {
            OldX = p.local.x();
            OldY = p.local.y();
            return;
        }
        if (index == shapes.QShapeIndex) {
            CurPoint = current->GetPoint(p.local.x(), p.local.y());
            return;
        }
    }
    // Any other press ends a vertex drag and goes on to change the selection.
    CurPoint = -1;
    selectByPress(shift, index, p);
    form_.DrawImage();
}

void ImageMouse::selectByPress(Qt::KeyboardModifiers shift, int index, const Mapped& p)
{
    TQShapeList& shapes = form_.document().QShapes;
    // Ctrl toggles the shape under the pointer and leaves the rest of the selection alone; on
    // empty space it does nothing.
    if (shift & Qt::ControlModifier) {
        if (index >= 0) {
            shapes.at(index).QFocused = !shapes.at(index).QFocused;
            shapes.CountQFocused();
        }
        return;
    }
    // Pressing a shape that is already selected keeps the whole selection, so a following drag
    // moves all of it; pressing an unselected shape replaces the selection.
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
    // Empty space clears the selection and starts a lasso as a zero-size box at the press point.
    shapes.UnfocusQShapes();
    shapes.QShapeIndex = -1;
    IsLasso = true;
    LassoRect = EdgeRect{p.image.x(), p.image.y(), p.image.x(), p.image.y()};
}

void ImageMouse::ImageMouseMove(Qt::MouseButtons buttons, QPoint position)
{
    if (form_.document().Visible.isNull())
        return;
    const Mapped p = map(position);
    form_.showPointerPosition(p.image);
    // While a lasso is open, a move only stretches its far corner and redraws it.
    if (IsLasso) {
        LassoRect.Right = p.image.x();
        LassoRect.Bottom = p.image.y();
        drawLasso();
        return;
    }
    if (IsPoly || IsFill)
        return;
    updateCursor(p, buttons);
    TQShapeList& shapes = form_.document().QShapes;
    if (!IsDown)
        return;
    // A single focused shape, or the pencil stroke being drawn, is edited directly; several
    // focused shapes move together.
    if (shapes.QShapeIndex >= 0 && (IsPencil || shapes.QFocusedCount == 1))
        dragCurrentShape(p);
    else if (shapes.QFocusedCount > 1)
        moveSelection(p);
}

void ImageMouse::updateCursor(const Mapped& p, Qt::MouseButtons buttons)
{
    const TQShapeList& shapes = form_.document().QShapes;
    const TQShape* current = shapes.QShapeIndex >= 0 ? &shapes.at(shapes.QShapeIndex) : nullptr;
    // The hand shows over the rotate handle or a vertex only while no button is held.
    const bool onHandle = buttons == Qt::NoButton && shapes.QFocusedCount == 1 && current != nullptr
        && (current->IsRotate(p.local.x(), p.local.y()) || current->GetPoint(p.local.x(), p.local.y()) >= 0);
    form_.Image->setCursor(onHandle ? Qt::PointingHandCursor : Qt::CrossCursor);
}

void ImageMouse::dragCurrentShape(const Mapped& p)
{
    TQShape& shape = *form_.document().QShapes.current();
    if (IsPencil) {
        static_cast<TQManyPoints&>(shape).AddPoint(p.local.x(), p.local.y());
    } else if (IsRot) {
        // Half a degree per pixel of right-plus-down displacement since the press, each event.
        const float turn = static_cast<float>((p.local.x() - OldX) + (p.local.y() - OldY)) / 360.0f
            * std::numbers::pi_v<float>;
        shape.QAngle = shape.QAngle + turn;
    } else if (CurPoint >= 0 && CurPoint < shape.QPoints.size()) {
        // CurPoint is checked against the current point count before it is used as an index.
        shape.QPoints[CurPoint] = p.local;
    } else {
        // Example: with the reference point at (10,10) and the pointer now at (13,8), the shape
        // moves by (3,-2) and (13,8) becomes the new reference point, so each move adds only the
        // step since the previous event.
        shape.Move(p.image.x() - OldX, p.image.y() - OldY);
        OldX = p.image.x();
        OldY = p.image.y();
    }
    // Called after every kind of change, before the list is marked modified and the image is
    // redrawn.
    shape.CreateRect();
    form_.SetQShapesModify(true);
    form_.DrawImage();
}

void ImageMouse::moveSelection(const Mapped& p)
{
    TQShapeList& shapes = form_.document().QShapes;
    // Every focused shape moves by the same step, so their positions relative to each other are
    // kept.
    for (int i = 0; i < shapes.count(); ++i) {
        if (shapes.at(i).QFocused)
            shapes.at(i).Move(p.image.x() - OldX, p.image.y() - OldY);
    }
    OldX = p.image.x();
    OldY = p.image.y();
    form_.SetQShapesModify(true);
    form_.DrawImage();
}

void ImageMouse::drawLasso()
{
    // The box is painted on Visible after the document's DrawImage, and the painter ends in its
    // own scope before the widget is asked to repaint; the box never becomes a shape.
    form_.document().DrawImage();
    const InitShapeProperties& init = initShapeProperties();
    {
        QPainter painter(&form_.document().Visible);
        painter.setPen(makeQPen(init.InitRectStyle, init.InitPointColor, init.InitPointWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(LassoRect.Left, LassoRect.Top), QPoint(LassoRect.Right, LassoRect.Bottom)));
    }
    form_.Image->update();
}

void ImageMouse::ImageMouseUp(Qt::MouseButton button, QPoint position)
{
    if (form_.document().Visible.isNull())
        return;
    // The fill and polygon tools act on releases, in image coordinates.
    if (IsFill || IsPoly) {
        releaseCollectingTool(button, form_.ConvertCoord(position));
        return;
    }
    releaseDrag();
}

void ImageMouse::releaseCollectingTool(Qt::MouseButton button, QPoint imagePoint)
{
    TQShapeList& shapes = form_.document().QShapes;
    THelpForm& help = *form_.windows().HelpForm;
    // Fill creates its shape at the release point and disarms at once, so each arming gives one
    // fill.
    if (IsFill) {
        commands_->CreateQShape(imagePoint.x(), imagePoint.y(), qsFill);
        help.HideHelp();
        commands_->ShapeItemsEnable();
        IsFill = false;
        return;
    }
    if (button == Qt::LeftButton) {
        // With no current shape, this click starts the polygon (PolygonItemClick and
        // BezierItemClick set the index to -1 for this); later clicks add points to the current
        // shape.
        if (shapes.QShapeIndex == -1) {
            commands_->CreateQShape(imagePoint.x(), imagePoint.y(), IsBezier ? qsBezier : qsPolygon);
            if (IsBezier)
                help.ShowHelp(bezierHint(1));
        } else {
            auto& shape = static_cast<TQManyPoints&>(*shapes.current());
            shape.AddPoint(imagePoint.x(), imagePoint.y());
            if (IsBezier)
                help.ShowHelp(bezierHint(int(shape.QPoints.size())));
            form_.SetQShapesModify(true);
        }
    } else if (button == Qt::RightButton) {
        // The right button ends the polygon with the points placed so far.
        finishPolygon();
    }
    markModifiedOrRedraw(true);
    commands_->SetShapeProp();
    commands_->ShapeItemsEnable();
}

void ImageMouse::markModifiedOrRedraw(bool redraw)
{
    // SetModify(true) recomposes as well, so the picture is composed once either way.
    if (form_.document().QShapesModify)
        form_.SetModify(true);
    else if (redraw)
        form_.DrawImage();
}

void ImageMouse::finishPolygon()
{
    // The current shape, if there is one, gets its rect computed and stays focused; both flags are
    // cleared, so the next press is an ordinary one.
    if (TQShape* shape = form_.document().QShapes.current()) {
        shape->CreateRect();
        shape->QFocused = true;
    }
    IsPoly = false;
    IsBezier = false;
    form_.windows().HelpForm->HideHelp();
}

void ImageMouse::releaseDrag()
{
    TQShapeList& shapes = form_.document().QShapes;
    bool redraw = false;
    // A pencil stroke ends with the release: it is focused and the pencil disarms, so each arming
    // draws one stroke.
    if (IsDown && IsPencil && shapes.QShapeIndex >= 0) {
        TQShape& stroke = *shapes.current();
        stroke.QFocused = true;
        stroke.CreateRect();
        redraw = true;
        form_.windows().HelpForm->HideHelp();
        IsPencil = false;
    }
    if (IsLasso) {
        // fromCorners orders the corners, so a lasso dragged up or to the left selects the same
        // shapes as one dragged down and to the right.
        const EdgeRect box = EdgeRect::fromCorners(QPoint(LassoRect.Left, LassoRect.Top),
                                                   QPoint(LassoRect.Right, LassoRect.Bottom));
        for (int i = 0; i < shapes.count(); ++i) {
            TQShape& shape = shapes.at(i);
            // Centres are recomputed before the test; shapes whose centre lies in the box join the
            // selection.
            shape.CalcCenter();
            if (box.contains(shape.QCenter))
                shape.QFocused = true;
        }
        shapes.CountQFocused();
        // If exactly one shape was picked, it becomes current, just as a single click would make
        // it.
        if (shapes.QFocusedCount == 1)
            shapes.QShapeIndex = shapes.QFocusedIndex;
        redraw = true;
        IsLasso = false;
    }
    markModifiedOrRedraw(redraw);
    // Cleared after every release, whatever mode ran.
    IsDown = false;
    IsRot = false;
    commands_->SetShapeProp();
    commands_->ShapeItemsEnable();
}
