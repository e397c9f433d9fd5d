#pragma once

#include "shapes/TQShape.h"

// Shapes with any number of points, collected one by one while drawing.
class TQManyPoints : public TQShape {
public:
    // Appends a point; QRect follows only at the next CreateRect.
    void AddPoint(int X, int Y);

protected:
    using TQShape::TQShape;
};
