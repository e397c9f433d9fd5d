#pragma once

class TQShapeList;

// What the shape commands and the mouse need of the shape properties window, so the shape code
// keeps it in step without knowing the window.
class ShapePropertiesView {
public:
    virtual ~ShapePropertiesView() = default;
    // Shows the properties of the one selected shape, or none when the count is not one.
    virtual void showShapes(const TQShapeList& shapes) = 0;
    // A press on the image closes the coordinate editor.
    virtual void hideCoordEditor() = 0;
};
