/*
 * Carries out the Shapes menu: creating each kind of shape, arming the pencil, polygon, Bezier and
 * fill tools, and cut, copy, paste, delete and select all. Each change to the shape list takes a
 * snapshot with shapesBeforeEdit, records it with recordShapeEdit under a step text, and marks the
 * shapes edited. Most commands first end any armed shape tool through tools_. The click tools are
 * only armed here; ImageMouse handles their clicks and calls back into CreateQShape and
 * SetShapeProp.
 */
#include "shapes/ShapeCommands.h"

#include "image/Document.h"
#include "image/source/PictureSource.h"
#include "seams/DocumentContext.h"
#include "seams/HintWindow.h"
#include "seams/ImageControl.h"
#include "seams/PictureFilters.h"
#include "seams/ToolModes.h"
#include "seams/UiHost.h"
#include "shapes/ImageMouse.h"
#include "shapes/ShapeNudge.h"
#include "shapes/ShapePropertiesView.h"
#include "shapes/TQPicture.h"
#include "shapes/TQShapeList.h"
#include "state/ProgramState.h"
#include "text/MessageTable.h"
#include "undo/UndoHistory.h"

#include <QAction>

ShapeCommands::ShapeCommands(DocumentContext& context, ToolModes& tools, ImageControl& image, HintWindow& hint,
                             ImageMouse& mouse)
    : context_(context)
    , tools_(tools)
    , image_(image)
    , hint_(hint)
    , mouse_(mouse)
{
}

// Fetched through the context on every call instead of being held.
TQShapeList& ShapeCommands::shapes()
{
    return context_.document().QShapes;
}

// Each pair connects one action's triggered signal to its slot.
void ShapeCommands::connectActions(const Actions& actions)
{
    const std::pair<QAction*, void (ShapeCommands::*)()> items[] = {
        {actions.PencilItem, &ShapeCommands::PencilItemClick},
        {actions.LineItem, &ShapeCommands::LineItemClick},
        {actions.RectangleItem, &ShapeCommands::RectangleItemClick},
        {actions.EllipseItem, &ShapeCommands::EllipseItemClick},
        {actions.ArcItem, &ShapeCommands::ArcItemClick},
        {actions.ChordItem, &ShapeCommands::ChordItemClick},
        {actions.PieItem, &ShapeCommands::PieItemClick},
        {actions.PolygonItem, &ShapeCommands::PolygonItemClick},
        {actions.BezierItem, &ShapeCommands::BezierItemClick},
        {actions.FillItem, &ShapeCommands::FillItemClick},
        {actions.TextItem, &ShapeCommands::TextItemClick},
        {actions.PictureItem, &ShapeCommands::PictureItemClick},
        {actions.CutShapeItem, &ShapeCommands::CutShapeItemClick},
        {actions.CopyShapeItem, &ShapeCommands::CopyShapeItemClick},
        {actions.PasteShapeItem, &ShapeCommands::PasteShapeItemClick},
        {actions.DeleteShapeItem, &ShapeCommands::DeleteShapeItemClick},
        {actions.SelectShapeItem, &ShapeCommands::SelectShapeItemClick},
    };
    for (const auto& [action, slot] : items)
        connect(action, &QAction::triggered, this, slot);
}

// The undo step text for creating a shape of that kind; an unlisted kind gives an empty string.
QString ShapeCommands::addCaption(TQShapeType kind)
{
    switch (kind) {
    case qsPencil:
        return tr("Add Pencil");
    case qsLine:
        return tr("Add Line");
    case qsRectangle:
        return tr("Add Rectangle");
    case qsEllipse:
        return tr("Add Ellipse");
    case qsArc:
        return tr("Add Arc");
    case qsChord:
        return tr("Add Chord");
    case qsPie:
        return tr("Add Pie");
    case qsPolygon:
        return tr("Add Polygon");
    case qsBezier:
        return tr("Add Bezier Curves");
    case qsFill:
        return tr("Add Fill");
    case qsText:
        return tr("Add Text");
    case qsPicture:
        return tr("Add Picture");
    }
    return {};
}

// Places the new shape using the document's image ratio, the visible image origin and the initial
// shape properties, then records it as one step under the kind's caption. Pictures skip the
// property refresh here.
void ShapeCommands::CreateQShape(int X, int Y, TQShapeType Kind)
{
    Document& doc = context_.document();
    SharedShapes before = context_.history().shapesBeforeEdit();
    shapes().CreateQShape(X, Y, Kind, doc.ImageRatio, image_.visibleImageOrigin(), context_.state().InitProperties);
    if (Kind != qsPicture)
        SetShapeProp();
    context_.history().recordShapeEdit(addCaption(Kind), std::move(before));
    markShapesChanged();
    // A text's second point follows its text, measured when it is first drawn.
    if (Kind == qsText)
        SetShapeProp();
}

void ShapeCommands::markShapesChanged()
{
    context_.document().shapesEdited();
}

// The current index changes only when exactly one shape is selected; with none or several it stays
// as it was. The properties view, when set, is refreshed from the list.
void ShapeCommands::SetShapeProp()
{
    TQShapeList& list = shapes();
    list.CountQFocused();
    if (list.QFocusedCount == 1)
        list.QShapeIndex = list.QFocusedIndex;
    if (view_ != nullptr)
        view_->showShapes(list);
}

// Returns false and changes nothing when no shape is selected; otherwise it moves every selected
// shape by offset as one undo step.
bool ShapeCommands::nudgeSelection(QPoint offset)
{
    TQShapeList& list = shapes();
    list.CountQFocused();
    if (list.QFocusedCount == 0)
        return false;
    tools_.endShapeTool();
    SharedShapes before = context_.history().shapesBeforeEdit();
    moveSelectedShapes(list, offset);
    context_.history().recordShapeEdit(tr("Move Shapes"), std::move(before));
    SetShapeProp();
    markShapesChanged();
    return true;
}

void ShapeCommands::hideCoordEditor()
{
    if (view_ != nullptr)
        view_->hideCoordEditor();
}

// For kinds that need no clicks: the shape is created at once at 0, 0 after any armed tool is
// ended.
void ShapeCommands::createAndDraw(TQShapeType kind)
{
    tools_.endShapeTool();
    CreateQShape(0, 0, kind);
}

// The stroke starts on the next press on the image.
void ShapeCommands::PencilItemClick()
{
    tools_.endShapeTool();
    hint_.showHint(msg(Msg::PencilHint));
    mouse_.setTool(MouseTool::Pencil);
}

void ShapeCommands::LineItemClick()
{
    createAndDraw(qsLine);
}
void ShapeCommands::RectangleItemClick()
{
    createAndDraw(qsRectangle);
}
void ShapeCommands::EllipseItemClick()
{
    createAndDraw(qsEllipse);
}
void ShapeCommands::ArcItemClick()
{
    createAndDraw(qsArc);
}
void ShapeCommands::ChordItemClick()
{
    createAndDraw(qsChord);
}
void ShapeCommands::PieItemClick()
{
    createAndDraw(qsPie);
}
void ShapeCommands::TextItemClick()
{
    createAndDraw(qsText);
}

// Clears the selection and the current index, then arms the tool; setTool finishes any shape still
// being collected. The Bezier hint starts at zero points.
void ShapeCommands::armCollectingTool(bool bezier)
{
    tools_.endShapeTool();
    shapes().UnfocusQShapes();
    shapes().QShapeIndex = -1;
    mouse_.setTool(bezier ? MouseTool::Bezier : MouseTool::Polygon);
    hint_.showHint(bezier ? ImageMouse::bezierHint(0) : msg(Msg::PolygonHint));
    context_.document().selectionEdited();
}

void ShapeCommands::PolygonItemClick()
{
    armCollectingTool(false);
}
void ShapeCommands::BezierItemClick()
{
    armCollectingTool(true);
}

// Like armCollectingTool, but the current index is kept; the fill shape is made on the next
// release.
void ShapeCommands::FillItemClick()
{
    tools_.endShapeTool();
    shapes().UnfocusQShapes();
    mouse_.setTool(MouseTool::Fill);
    hint_.showHint(msg(Msg::FillHint));
    context_.document().selectionEdited();
}

// Asks for an existing file; a cancelled dialog or a failed load leaves the shapes untouched.
void ShapeCommands::PictureItemClick()
{
    tools_.endShapeTool();
    FileDialogSpec request;
    request.filter = pictureOpenFilter();
    request.mustExist = true;
    const auto file = context_.host().openFileName(request);
    if (!file)
        return;
    QImage picture;
    if (!LoadBitmap(*file, picture)) {
        context_.host().message(msg(Msg::UnableToLoadImage));
        return;
    }
    // Loaded before the shape exists, so a failure leaves nothing behind.
    SharedShapes before = context_.history().shapesBeforeEdit();
    shapes().CreateQShape(0, 0, qsPicture, context_.document().ImageRatio, image_.visibleImageOrigin(),
                          context_.state().InitProperties);
    // Relies on CreateQShape having made the new picture the current shape.
    static_cast<TQPicture&>(*shapes().current()).QBitmap.setImage(picture);
    SetShapeProp();
    context_.history().recordShapeEdit(addCaption(qsPicture), std::move(before));
    markShapesChanged();
}

// Only the clipboard changes, so no undo step is recorded; the command state is refreshed.
void ShapeCommands::CopyShapeItemClick()
{
    context_.state().QShapesClipboard.copySelected(shapes());
    context_.commandsChanged();
}

// Copies even when nothing is selected, but the delete then does nothing.
void ShapeCommands::CutShapeItemClick()
{
    CopyShapeItemClick();
    deleteSelected(tr("Cut Shapes"));
}

void ShapeCommands::DeleteShapeItemClick()
{
    deleteSelected(tr("Delete Shapes"));
}

void ShapeCommands::deleteSelected(const QString& stepText)
{
    TQShapeList& list = shapes();
    list.CountQFocused();
    if (list.QFocusedCount == 0)
        return;
    tools_.endShapeTool();
    SharedShapes before = context_.history().shapesBeforeEdit();
    // Runs backwards so each removal leaves the unvisited indices in place: with shapes 1 and 2 of
    // four selected, 2 is removed first, then 1.
    for (int i = list.count() - 1; i >= 0; --i) {
        if (list.at(i).QFocused)
            list.removeAt(i);
    }
    // No shape is current after a delete.
    list.QShapeIndex = -1;
    SetShapeProp();
    context_.history().recordShapeEdit(stepText, std::move(before));
    markShapesChanged();
}

// An empty clipboard does nothing and records no step.
void ShapeCommands::PasteShapeItemClick()
{
    const ShapeClipboard& clipboard = context_.state().QShapesClipboard;
    if (clipboard.isEmpty())
        return;
    tools_.endShapeTool();
    SharedShapes before = context_.history().shapesBeforeEdit();
    clipboard.pasteInto(shapes());
    SetShapeProp();
    context_.history().recordShapeEdit(tr("Paste Shapes"), std::move(before));
    markShapesChanged();
}

// This changes only the selection, so no undo step is recorded; SetShapeProp makes a shape current
// only when the list holds exactly one.
void ShapeCommands::SelectShapeItemClick()
{
    tools_.endShapeTool();
    TQShapeList& list = shapes();
    for (int i = 0; i < list.count(); ++i)
        list.at(i).QFocused = true;
    SetShapeProp();
    context_.document().selectionEdited();
}
