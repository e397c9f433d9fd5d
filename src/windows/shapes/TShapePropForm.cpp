/*
 * Builds the floating tool window that edits one shape. showShapes, called as the properties view,
 * hides all controls unless exactly one shape is focused, and otherwise loads that shape's name
 * and sheet. ApplyButtonClick writes the edited sheet back through applyShapeProperties, records
 * an undo step and reloads the form from the result. Closing the window by its frame hides it and
 * emits closed.
 */
#include "shapes/TShapePropForm.h"

#include "image/Document.h"
#include "seams/DocumentContext.h"
#include "seams/ToolModes.h"
#include "seams/UiHost.h"
#include "shapes/ShapePropertyPages.h"
#include "shapes/TQShapeList.h"
#include "text/MessageTable.h"
#include "undo/UndoHistory.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TShapePropForm::TShapePropForm(DocumentContext& context, ToolModes& tools, QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , context_(context)
    , tools_(tools)
{
    setWindowTitle(tr("Shape Properties"));
    PageControl = new ShapePropertyPages(context.host(), ShapePropertyPages::Mode::Shape);
    ApplyButton = new QPushButton(tr("Apply"));
    NameLabel = new QLabel(tr("Name"));
    NameEdit = new QLineEdit;
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ApplyButton);
    bottom->addWidget(NameLabel);
    bottom->addWidget(NameEdit, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(bottom);
    connect(ApplyButton, &QPushButton::clicked, this, &TShapePropForm::ApplyButtonClick);
    // The controls stay hidden until showShapes finds exactly one focused shape.
    CompEn(false);
    resize(330, 420);
}

void TShapePropForm::CompEn(bool value)
{
    for (QWidget* w : std::initializer_list<QWidget*>{PageControl, ApplyButton, NameLabel, NameEdit})
        w->setVisible(value);
}

void TShapePropForm::showShapes(const TQShapeList& shapes)
{
    CompEn(shapes.QFocusedCount == 1);
    if (shapes.QFocusedCount != 1)
        return;
    const TQShape& shape = shapes.at(shapes.QFocusedIndex);
    NameEdit->setText(shape.QName);
    PageControl->load(ShapePropertySheet::of(shape));
}

void TShapePropForm::hideCoordEditor()
{
    PageControl->CoordSpinExit();
}

void TShapePropForm::ApplyButtonClick()
{
    Document& doc = context_.document();
    TQShapeList& shapes = doc.QShapes;
    // Apply works on QShapeIndex and does nothing when that index is out of range.
    if (shapes.QShapeIndex < 0 || shapes.QShapeIndex >= shapes.count())
        return;
    // The shape tool is ended and any open coordinate editor committed before the sheet is read.
    tools_.endShapeTool();
    PageControl->CoordSpinExit();
    ShapePropertySheet sheet = PageControl->sheet();
    // The name comes from the edit box, not from the page control.
    sheet.QName = NameEdit->text();
    SharedShapes before = context_.history().shapesBeforeEdit();
    // A refusal yields a message key. The name edit is reset to the current shape's name and
    // focused, and no undo step is recorded.
    if (const auto refused = applyShapeProperties(shapes, shapes.QShapeIndex, sheet)) {
        context_.host().message(msg(*refused));
        NameEdit->setText(shapes.current()->QName);
        NameEdit->setFocus();
        return;
    }
    context_.history().recordShapeEdit(tr("Shape Properties"), std::move(before));
    doc.shapesEdited();
    // Drawing measured a text anew: the grid shows its second point as drawn, so the next Apply
    // keeps the shape where it is.
    showShapes(shapes);
}

void TShapePropForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Hidden before the report, so the commands see the window closed.
    hide();
    emit closed();
}
