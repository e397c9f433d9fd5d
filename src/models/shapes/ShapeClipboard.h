#pragma once

#include <memory>
#include <vector>

class TQShape;
class TQShapeList;

// The program's own shape clipboard: copies of shapes that survive a change of picture.
class ShapeClipboard {
public:
    ShapeClipboard();
    ~ShapeClipboard();
    ShapeClipboard(const ShapeClipboard&) = delete;
    ShapeClipboard& operator=(const ShapeClipboard&) = delete;

    bool isEmpty() const { return QShapesBuffer.empty(); }
    // Replaces the contents with copies of the selected shapes.
    void copySelected(const TQShapeList& QShapes);
    // Appends copies under new names, selected, and makes the last one current.
    void pasteInto(TQShapeList& QShapes) const;

private:
    std::vector<std::unique_ptr<TQShape>> QShapesBuffer;
};
