/*
 * Runs the Shape and Edit menu commands for shapes: creating each kind, arming the pencil,
 * polygon, Bezier and fill tools of ImageMouse, and cut, copy, paste, delete and select all. Each
 * command works on the document's TQShapeList and then updates the modify flags and which actions
 * are enabled. Copies live in QShapesBuffer_ as clones, and pasting clones them again, so the
 * buffer survives any number of pastes. connectMenu ties the form's actions to these commands.
 */
#include "shapes/ShapeCommands.h"

#include "app/AppWindows.h"
#include "base/MessageTable.h"
#include "app/TMainForm.h"
#include "app/THelpForm.h"
#include "app/UiHost.h"
#include "image/ImageCommands.h"
#include "image/io/LoadBitmap.h"
#include "shapes/ImageMouse.h"
#include "shapes/TQPicture.h"
#include "shapes/TQShapeList.h"

#include <QAction>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

ShapeCommands::ShapeCommands(TMainForm& form, ImageMouse& mouse)
    : form_(form)
    , mouse_(mouse)
{
}

ShapeCommands::~ShapeCommands() = default;

TQShapeList& ShapeCommands::shapes()
{
    return form_.document().QShapes;
}

void ShapeCommands::connectMenu()
{
    // Each menu action is paired with its command through a member pointer.
    const std::pair<QAction*, void (ShapeCommands::*)()> items[] = {
        {form_.PencilItem, &ShapeCommands::PencilItemClick},
        {form_.LineItem, &ShapeCommands::LineItemClick},
        {form_.RectangleItem, &ShapeCommands::RectangleItemClick},
        {form_.EllipseItem, &ShapeCommands::EllipseItemClick},
        {form_.ArcItem, &ShapeCommands::ArcItemClick},
        {form_.ChordItem, &ShapeCommands::ChordItemClick},
        {form_.PieItem, &ShapeCommands::PieItemClick},
        {form_.PolygonItem, &ShapeCommands::PolygonItemClick},
        {form_.BezierItem, &ShapeCommands::BezierItemClick},
        {form_.FillItem, &ShapeCommands::FillItemClick},
        {form_.TextItem, &ShapeCommands::TextItemClick},
        {form_.PictureItem, &ShapeCommands::PictureItemClick},
        {form_.CutShapeItem, &ShapeCommands::CutShapeItemClick},
        {form_.CopyShapeItem, &ShapeCommands::CopyShapeItemClick},
        {form_.PasteShapeItem, &ShapeCommands::PasteShapeItemClick},
        {form_.DeleteShapeItem, &ShapeCommands::DeleteShapeItemClick},
        {form_.SelectShapeItem, &ShapeCommands::SelectShapeItemClick},
    };
    for (const auto& [action, slot] : items)
        connect(action, &QAction::triggered, this, slot);
    // Popup items carry no logic of their own: each runs its Edit menu command.
    const std::pair<QAction*, QAction*> popup[] = {
        {form_.ShapeCutItem, form_.CutShapeItem},       {form_.ShapeCopyItem, form_.CopyShapeItem},
        {form_.ShapePasteItem, form_.PasteShapeItem},   {form_.ShapeDeleteItem, form_.DeleteShapeItem},
        {form_.ShapeSelectItem, form_.SelectShapeItem},
    };
    for (const auto& [item, command] : popup)
        connect(item, &QAction::triggered, command, &QAction::trigger);
    // Enabling is recomputed each time the popup opens, so it matches the selection at that
    // moment.
    connect(form_.ShapeMenu, &QMenu::aboutToShow, this, &ShapeCommands::ShapeItemsEnable);
}

QPoint ShapeCommands::visibleOrigin() const
{
    // In fit mode the origin is (0,0); otherwise the scroll bar values are converted to the image
    // point at the view's top-left corner, and the list's CreateQShape receives that point.
    if (form_.isFitMode())
        return {};
    const QPoint scrolled(form_.ImageScroll->horizontalScrollBar()->value(),
                          form_.ImageScroll->verticalScrollBar()->value());
    return form_.ConvertCoord(scrolled);
}

void ShapeCommands::CreateQShape(int X, int Y, TQShapeType Kind)
{
    TQShapeList& list = shapes();
    list.CreateQShape(X, Y, Kind, form_.document().ImageRatio, visibleOrigin());
    // A picture shape has no bitmap yet at this point; PictureItemClick calls SetShapeProp itself
    // after setting one.
    if (Kind != qsPicture)
        SetShapeProp();
    form_.SetQShapesModify(true);
    form_.SetModify(true);
    enableAfterShapeCountChange();
    // These are enabled without counting the focus, since a shape was just created.
    for (QAction* a : {form_.CopyShapeItem, form_.DeleteShapeItem, form_.CutShapeItem})
        a->setEnabled(true);
}

void ShapeCommands::enableAfterShapeCountChange()
{
    form_.EffectsEnable();
    form_.SelectShapeItem->setEnabled(!shapes().isEmpty());
}

// When exactly one shape is focused, it becomes current; with none or several, QShapeIndex keeps
// its value.
void ShapeCommands::SetShapeProp()
{
    TQShapeList& list = shapes();
    list.CountQFocused();
    if (list.QFocusedCount == 1)
        list.QShapeIndex = list.QFocusedIndex;
}

void ShapeCommands::ShapeItemsEnable()
{
    TQShapeList& list = shapes();
    list.CountQFocused();
    const bool focused = list.QFocusedCount > 0;
    for (QAction* a : {form_.CopyShapeItem, form_.DeleteShapeItem, form_.CutShapeItem, form_.ShapeCopyItem,
                       form_.ShapeDeleteItem, form_.ShapeCutItem})
        a->setEnabled(focused);
    form_.PasteShapeItem->setEnabled(!QShapesBuffer_.empty());
    form_.ShapePasteItem->setEnabled(!QShapesBuffer_.empty());
    form_.SelectShapeItem->setEnabled(!list.isEmpty());
    form_.ShapeSelectItem->setEnabled(!list.isEmpty());
}

void ShapeCommands::createAndDraw(TQShapeType kind)
{
    // Armed tools are ended first, so a polygon in progress is finalized before the new shape
    // appears.
    mouse_.cancelToolModes();
    CreateQShape(0, 0, kind);
}

void ShapeCommands::PencilItemClick()
{
    // This only arms the pencil; the next press on the image creates the stroke.
    mouse_.cancelToolModes();
    form_.windows().HelpForm->ShowHelp(msg(Msg::PencilHint));
    mouse_.IsPencil = true;
}

void ShapeCommands::LineItemClick() { createAndDraw(qsLine); }
void ShapeCommands::RectangleItemClick() { createAndDraw(qsRectangle); }
void ShapeCommands::EllipseItemClick() { createAndDraw(qsEllipse); }
void ShapeCommands::ArcItemClick() { createAndDraw(qsArc); }
void ShapeCommands::ChordItemClick() { createAndDraw(qsChord); }
void ShapeCommands::PieItemClick() { createAndDraw(qsPie); }
void ShapeCommands::TextItemClick() { createAndDraw(qsText); }

void ShapeCommands::PolygonItemClick()
{
    mouse_.cancelToolModes();
    // Having no current shape tells ImageMouse that the next left release starts a new polygon.
    shapes().UnfocusQShapes();
    shapes().QShapeIndex = -1;
    mouse_.IsPoly = true;
    form_.windows().HelpForm->ShowHelp(msg(Msg::PolygonHint));
    form_.DrawImage();
}

void ShapeCommands::BezierItemClick()
{
    mouse_.cancelToolModes();
    shapes().UnfocusQShapes();
    shapes().QShapeIndex = -1;
    mouse_.IsPoly = true;
    mouse_.IsBezier = true;
    form_.windows().HelpForm->ShowHelp(ImageMouse::bezierHint(0));
    form_.DrawImage();
}

void ShapeCommands::FillItemClick()
{
    mouse_.cancelToolModes();
    shapes().UnfocusQShapes();
    mouse_.IsFill = true;
    form_.windows().HelpForm->ShowHelp(msg(Msg::FillHint));
    form_.DrawImage();
}

void ShapeCommands::PictureItemClick()
{
    mouse_.cancelToolModes();
    FileDialogSpec request;
    request.filter = ImageCommands::OpenFilter;
    request.mustExist = true;
    const auto file = form_.host().openFileName(request);
    if (!file)
        return;
    QImage picture;
    if (!LoadBitmap(*file, picture)) {
        form_.host().message(msg(Msg::UnableToLoadImage));
        return;
    }
    // Loaded before the shape exists, so a failure leaves nothing behind.
    CreateQShape(0, 0, qsPicture);
    static_cast<TQPicture&>(*shapes().current()).QBitmap.setImage(picture);
    form_.DrawImage();
    SetShapeProp();
}

void ShapeCommands::CopyShapeItemClick()
{
    // The buffer is replaced, not extended; copying with nothing focused empties it and disables
    // Paste.
    QShapesBuffer_.clear();
    TQShapeList& list = shapes();
    for (int i = 0; i < list.count(); ++i) {
        if (list.at(i).QFocused)
            QShapesBuffer_.push_back(list.at(i).Clone());
    }
    form_.PasteShapeItem->setEnabled(!QShapesBuffer_.empty());
}

void ShapeCommands::CutShapeItemClick()
{
    // Copy must run first, because the delete removes the focused shapes that it reads.
    CopyShapeItemClick();
    DeleteShapeItemClick();
}

void ShapeCommands::DeleteShapeItemClick()
{
    TQShapeList& list = shapes();
    list.CountQFocused();
    if (list.QFocusedCount == 0)
        return;
    // Removing from the back keeps the indices of shapes not yet visited valid.
    for (int i = list.count() - 1; i >= 0; --i) {
        if (list.at(i).QFocused)
            list.removeAt(i);
    }
    // No shape is current after a delete.
    list.QShapeIndex = -1;
    form_.SetQShapesModify(true);
    form_.SetModify(true);
    SetShapeProp();
    enableAfterShapeCountChange();
    for (QAction* a : {form_.CopyShapeItem, form_.DeleteShapeItem, form_.CutShapeItem})
        a->setEnabled(false);
}

void ShapeCommands::PasteShapeItemClick()
{
    if (QShapesBuffer_.empty())
        return;
    TQShapeList& list = shapes();
    // Existing shapes are unfocused first, so any focus afterwards comes from the appended clones.
    list.UnfocusQShapes();
    for (const auto& source : QShapesBuffer_) {
        // Each paste clones again, so the buffer stays intact for repeated pastes.
        std::unique_ptr<TQShape> copy = source->Clone();
        // A fresh name is built from the shape's type and the list's current count.
        copy->QName = list.NewQName(copy->ShapeType(), list.count());
        list.append(std::move(copy));
    }
    list.CountQFocused();
    list.QShapeIndex = list.QFocusedIndex;
    SetShapeProp();
    form_.SetQShapesModify(true);
    form_.SetModify(true);
    enableAfterShapeCountChange();
}

void ShapeCommands::SelectShapeItemClick()
{
    TQShapeList& list = shapes();
    for (int i = 0; i < list.count(); ++i)
        list.at(i).QFocused = true;
    form_.DrawImage();
    SetShapeProp();
}
