/*
 * Straight line shape: two default points, cloning, and a pen-only drawing.
 */
#pragma once

#include "shapes/TQShape.h"

class TQLine : public TQShape {
public:
    TQLine(const InitShapeProperties& Init, float ImageRatio);
    std::unique_ptr<TQShape> Clone() const override;
    void Draw(QPainter& Canvas, int FocusedCount) override;
};
