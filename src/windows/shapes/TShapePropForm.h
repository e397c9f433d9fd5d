#pragma once

#include "shapes/ShapePropertiesView.h"

#include <QWidget>

class DocumentContext;
class ToolModes;
class QLabel;
class QLineEdit;
class QPushButton;
class ShapePropertyPages;

// The floating "Shape Properties" tool window: a copy of the one selected shape's properties,
// written back on "Apply" only.
class TShapePropForm : public QWidget, public ShapePropertiesView {
    Q_OBJECT

public:
    TShapePropForm(DocumentContext& context, ToolModes& tools, QWidget* parent);

    // ShapePropertiesView
    void showShapes(const TQShapeList& shapes) override;
    void hideCoordEditor() override;

    // Shows the page control, "Apply" and the name only for exactly one selected shape.
    void CompEn(bool value);

    ShapePropertyPages* PageControl;
    QPushButton* ApplyButton;
    QLabel* NameLabel;
    QLineEdit* NameEdit;

signals:
    // The window was closed by its frame.
    void closed();

public slots:
    void ApplyButtonClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    DocumentContext& context_;
    ToolModes& tools_;
};
