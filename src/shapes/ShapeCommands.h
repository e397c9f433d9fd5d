#pragma once

#include "shapes/ShapeEnums.h"

#include <QObject>

#include <memory>
#include <vector>

class ImageMouse;
class TMainForm;
class TQShape;
class TQShapeList;

// The Shapes menu tools and the shape edit commands with the program's own shape clipboard.
class ShapeCommands : public QObject {
    Q_OBJECT

public:
    ShapeCommands(TMainForm& form, ImageMouse& mouse);
    ~ShapeCommands() override;

    void connectMenu();

    // Appends a new shape of the kind, current, and marks the shapes and the image modified
    // (which recomposes the picture).
    void CreateQShape(int X, int Y, TQShapeType Kind);
    // Keeps the selection counts and the current shape in step after a change.
    void SetShapeProp();
    void ShapeItemsEnable();

    const std::vector<std::unique_ptr<TQShape>>& QShapesBuffer() const { return QShapesBuffer_; }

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
    QPoint visibleOrigin() const;
    void enableAfterShapeCountChange();
    TQShapeList& shapes();

    TMainForm& form_;
    ImageMouse& mouse_;
    std::vector<std::unique_ptr<TQShape>> QShapesBuffer_;
};
