#pragma once

#include "shapes/ShapeEnums.h"

#include <QObject>

class CommandContext;
class ImageMouse;
class QAction;
class TQShapeList;

// The Shapes menu tools and the shape edit commands; the shape clipboard is the program's.
class ShapeCommands : public QObject {
    Q_OBJECT

public:
    struct Actions {
        QAction *PencilItem, *LineItem, *RectangleItem, *EllipseItem, *ArcItem, *ChordItem, *PieItem,
            *PolygonItem, *BezierItem, *FillItem, *TextItem, *PictureItem;
        QAction *CutShapeItem, *CopyShapeItem, *PasteShapeItem, *DeleteShapeItem, *SelectShapeItem;
    };

    ShapeCommands(CommandContext& context, ImageMouse& mouse);

    void connectActions(const Actions& actions);

    // Appends a new shape of the kind, current, and marks the shapes and the image modified.
    void CreateQShape(int X, int Y, TQShapeType Kind);
    // Keeps the selection counts and the current shape in step after a change.
    void SetShapeProp();

public slots:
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
    void createAndDraw(TQShapeType kind);
    void armCollectingTool(bool bezier);
    void markShapesChanged();
    TQShapeList& shapes();

    CommandContext& context_;
    ImageMouse& mouse_;
};
