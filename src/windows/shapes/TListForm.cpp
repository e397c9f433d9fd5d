/*
 * Builds the modal shape list over the document's shapes, with the frontmost shape in the top row.
 * fill inserts each shape at row 0, so drawing index i ends up in row count-1-i, and
 * selectedShapes reverses that back into drawing order for ShapeListMoves. The move and delete
 * actions take an undo snapshot, change the shapes and record a step, then refill the list.
 * ButtonEnable, called after each action, sets the buttons and reports the change to the document.
 * filling_ silences the selection signal while the list is rebuilt.
 */
#include "shapes/TListForm.h"

#include "image/Document.h"
#include "seams/DocumentContext.h"
#include "seams/ToolModes.h"
#include "seams/UiHost.h"
#include "shapes/ShapeListMoves.h"
#include "shapes/TQShapeList.h"
#include "undo/UndoHistory.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TListForm::TListForm(DocumentContext& context, ToolModes& tools, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , tools_(tools)
{
    setWindowTitle(tr("Shape List"));
    List = new QListWidget;
    // Extended selection lets several shapes be moved or deleted together.
    List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* buttons = new QVBoxLayout;
    SelectButton = new QPushButton(tr("Select"));
    DeleteButton = new QPushButton(tr("Delete"));
    FrontButton = new QPushButton(tr("Front"));
    UpButton = new QPushButton(tr("Up"));
    DownButton = new QPushButton(tr("Down"));
    BackButton = new QPushButton(tr("Back"));
    const std::pair<QPushButton*, void (TListForm::*)()> actions[] = {
        {SelectButton, &TListForm::SelectButtonClick}, {DeleteButton, &TListForm::DeleteButtonClick},
        {FrontButton, &TListForm::FrontButtonClick},   {UpButton, &TListForm::UpButtonClick},
        {DownButton, &TListForm::DownButtonClick},     {BackButton, &TListForm::BackButtonClick},
    };
    for (const auto& [button, slot] : actions) {
        buttons->addWidget(button);
        // Not auto-default, so no button becomes the dialog's default while it has focus.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
    }
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(List, 1);
    layout->addLayout(buttons);
    connect(List, &QListWidget::itemSelectionChanged, this, [this] {
        // Selection changes made by fill are ignored; only the user's own selections run
        // ListClick.
        if (!filling_)
            ListClick();
    });
    resize(300, 320);
}

void TListForm::ListItemClick()
{
    tools_.endShapeTool();
    // The first marks come from focusedOf, so the shapes focused in the document show as selected.
    fill(ShapeListMoves::focusedOf(context_.document().QShapes));
    ButtonEnable();
    // Blocks until the window closes.
    context_.host().execModal(*this);
}

void TListForm::fill(const QList<bool>& selected)
{
    filling_ = true;
    const TQShapeList& shapes = context_.document().QShapes;
    List->clear();
    for (int i = 0; i < shapes.count(); ++i) {
        // For example, shapes A, B and C (A at the back) end up as rows C, B, A.
        List->insertItem(0, shapes.at(i).QName);
        // A mark list shorter than the shapes leaves the extra rows unselected.
        List->item(0)->setSelected(i < selected.size() && selected[i]);
    }
    filling_ = false;
}

QList<bool> TListForm::selectedShapes() const
{
    const int n = List->count();
    QList<bool> selected(n, false);
    for (int k = 0; k < n; ++k)
        selected[n - 1 - k] = List->item(k)->isSelected();
    return selected;
}

void TListForm::ButtonEnable()
{
    const ShapeListMoves::Buttons b = ShapeListMoves::buttonsFor(selectedShapes());
    SelectButton->setEnabled(b.Select);
    DeleteButton->setEnabled(b.Delete);
    FrontButton->setEnabled(b.Front);
    UpButton->setEnabled(b.Up);
    DownButton->setEnabled(b.Down);
    BackButton->setEnabled(b.Back);
    Document& doc = context_.document();
    // A user's selection changed only the selection, so the document gets selectionEdited. Every
    // other caller reports shapesEdited. IsClick is reset here, so the next call defaults to
    // shapesEdited.
    if (IsClick) {
        IsClick = false;
        doc.selectionEdited();
    } else {
        doc.shapesEdited();
    }
}

void TListForm::ListClick()
{
    IsClick = true;
    ButtonEnable();
}

void TListForm::SelectButtonClick()
{
    const QList<bool> selected = selectedShapes();
    // With nothing selected, the click does nothing.
    if (!selected.contains(true))
        return;
    ShapeListMoves::select(context_.document().QShapes, selected);
    // The properties window follows through the connection made by ShapeWindowCommands.
    emit shapesSelected();
    ButtonEnable();
}

void TListForm::DeleteButtonClick()
{
    QList<bool> selected = selectedShapes();
    if (!selected.contains(true))
        return;
    // The snapshot is taken before the change, so the undo step restores the list as it was.
    SharedShapes before = context_.history().shapesBeforeEdit();
    ShapeListMoves::remove(context_.document().QShapes, selected);
    // Refills from the shapes as they are after the removal.
    fill(selected);
    emit shapesSelected();
    context_.history().recordShapeEdit(tr("Delete Shapes"), std::move(before));
    ButtonEnable();
}

// Shared body of the four order buttons. The action gets the marks by reference, and the marks it
// leaves are the ones fill shows as selected in the refilled list.
void TListForm::move(void (*action)(TQShapeList&, QList<bool>&), const QString& stepText)
{
    QList<bool> selected = selectedShapes();
    if (!selected.contains(true))
        return;
    SharedShapes before = context_.history().shapesBeforeEdit();
    action(context_.document().QShapes, selected);
    context_.history().recordShapeEdit(stepText, std::move(before));
    fill(selected);
    ButtonEnable();
}

void TListForm::FrontButtonClick()
{
    move(ShapeListMoves::toFront, tr("Bring to Front"));
}
void TListForm::UpButtonClick()
{
    move(ShapeListMoves::forward, tr("Bring Forward"));
}
void TListForm::DownButtonClick()
{
    move(ShapeListMoves::backward, tr("Send Backward"));
}
void TListForm::BackButtonClick()
{
    move(ShapeListMoves::toBack, tr("Send to Back"));
}
