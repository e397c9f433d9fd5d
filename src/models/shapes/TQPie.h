/*
 * Pie shape: four default points, cloning, and a filled pie-slice drawing.
 */
#pragma once

#include "shapes/TQShape.h"

class TQPie : public TQShape {
public:
    TQPie(const InitShapeProperties& Init, float ImageRatio);
    std::unique_ptr<TQShape> Clone() const override;
    void Draw(QPainter& Canvas, int FocusedCount) override;
};
