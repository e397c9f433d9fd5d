/*
 * Ellipse shape: two default points, cloning, and drawing in their box.
 */
#pragma once

#include "shapes/TQShape.h"

class TQEllipse : public TQShape {
public:
    TQEllipse(const InitShapeProperties& Init, float ImageRatio);
    std::unique_ptr<TQShape> Clone() const override;
    void Draw(QPainter& Canvas, int FocusedCount) override;
};
