#pragma once

#include "shapes/ShapeEnums.h"

#include <QObject>
#include <QPoint>

class DocumentContext;
class ToolModes;
class ImageControl;
class HintWindow;
class ImageMouse;
class QAction;
class ShapePropertiesView;
class TQShapeList;

// The Shapes menu tools and the shape edit commands; the shape clipboard is the program's.
class ShapeCommands : public QObject {
    Q_OBJECT

public:
    struct Actions {
        QAction *PencilItem, *LineItem, *RectangleItem, *EllipseItem, *ArcItem, *ChordItem, *PieItem, *PolygonItem,
            *BezierItem, *FillItem, *TextItem, *PictureItem;
        QAction *CutShapeItem, *CopyShapeItem, *PasteShapeItem, *DeleteShapeItem, *SelectShapeItem;
    };

    ShapeCommands(DocumentContext& context, ToolModes& tools, ImageControl& image, HintWindow& hint, ImageMouse& mouse);

    void connectActions(const Actions& actions);

    // Appends a new shape of the kind, current, and marks the shapes and the image modified.
    void CreateQShape(int X, int Y, TQShapeType Kind);
    // The window that shows the selected shape's properties.
    void setPropertiesView(ShapePropertiesView* view) { view_ = view; }
    // A press on the image closes the properties window's coordinate editor.
    void hideCoordEditor();
    // Moves the selected shapes by `offset` as one step; false when none is selected.
    bool nudgeSelection(QPoint offset);

public slots:
    // Keeps the selection counts, the current shape and the properties window in step after a
    // change.
    void SetShapeProp();
    void PencilItemClick();
    void LineItemClick();
    void RectangleItemClick();
    void EllipseItemClick();
    void ArcItemClick();
    void ChordItemClick();
    void PieItemClick();
    void PolygonItemClick();
    void BezierItemClick();
    void FillItemClick();
    void TextItemClick();
    void PictureItemClick();
    void CutShapeItemClick();
    void CopyShapeItemClick();
    void PasteShapeItemClick();
    void DeleteShapeItemClick();
    void SelectShapeItemClick();

private:
    static QString addCaption(TQShapeType kind);
    void createAndDraw(TQShapeType kind);
    void deleteSelected(const QString& stepText);
    void armCollectingTool(bool bezier);
    void markShapesChanged();
    TQShapeList& shapes();

    DocumentContext& context_;
    ToolModes& tools_;
    ImageControl& image_;
    HintWindow& hint_;
    ImageMouse& mouse_;
    ShapePropertiesView* view_ = nullptr;
};
