#pragma once

#include "shapes/ShapeEnums.h"

#include <QBrush>

// Fill brush of a shape: colour (red in the low byte) and style. The texture that may
// replace both belongs to the shape (BBitmap, used while QIsTexture is set).
struct ShapeBrush {
    quint32 Color = 0xFFFFFF;
    ShapeBrushStyle Style = bsSolid;

    QBrush toQBrush() const;
    friend bool operator==(const ShapeBrush&, const ShapeBrush&) = default;
};
