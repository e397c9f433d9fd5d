/*
 * Polygon shape collected point by point, drawn closed and filled odd-even.
 */
#pragma once

#include "shapes/TQManyPoints.h"

class TQPolygon : public TQManyPoints {
public:
    TQPolygon(const InitShapeProperties& Init, float ImageRatio);
    std::unique_ptr<TQShape> Clone() const override;
    void Draw(QPainter& Canvas, int FocusedCount) override;
};
