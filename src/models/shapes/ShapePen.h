#pragma once

#include "shapes/ShapeEnums.h"

#include <QPen>

// Outline pen of a shape: colour (red in the low byte), width in pixels and style.
struct ShapePen {
    quint32 Color = 0x000000;
    int Width = 1;
    ShapePenStyle Style = psSolid;

    QPen toQPen() const;
    friend bool operator==(const ShapePen&, const ShapePen&) = default;
};

// A pen of the given style, colour and width as the canvas draws it.
QPen makeQPen(ShapePenStyle style, quint32 color, int width);
