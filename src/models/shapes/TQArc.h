/*
 * Open-arc shape: four default points, cloning, and an unfilled drawing.
 */
#pragma once

#include "shapes/TQShape.h"

class TQArc : public TQShape {
public:
    TQArc(const InitShapeProperties& Init, float ImageRatio);
    std::unique_ptr<TQShape> Clone() const override;
    void Draw(QPainter& Canvas, int FocusedCount) override;
};
