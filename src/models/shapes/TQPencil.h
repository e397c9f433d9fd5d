/*
 * Freehand shape collected point by point, drawn as an open polyline.
 */
#pragma once

#include "shapes/TQManyPoints.h"

class TQPencil : public TQManyPoints {
public:
    TQPencil(const InitShapeProperties& Init, float ImageRatio);
    std::unique_ptr<TQShape> Clone() const override;
    void Draw(QPainter& Canvas, int FocusedCount) override;
};
