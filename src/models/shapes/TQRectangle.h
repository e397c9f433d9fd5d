/*
 * Rectangle shape: two default points, cloning, and drawing as a box.
 */
#pragma once

#include "shapes/TQShape.h"

class TQRectangle : public TQShape {
public:
    TQRectangle(const InitShapeProperties& Init, float ImageRatio);
    std::unique_ptr<TQShape> Clone() const override;
    void Draw(QPainter& Canvas, int FocusedCount) override;
};
