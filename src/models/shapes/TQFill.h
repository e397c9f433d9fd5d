#pragma once

#include "shapes/TQShape.h"

// A flood fill of the picture as composed below it, from one seed point.
class TQFill : public TQShape {
public:
    TQFill(const InitShapeProperties& Init, float ImageRatio);
    std::unique_ptr<TQShape> Clone() const override;
    void Draw(QPainter& Canvas, int FocusedCount) override;

    void SetPoint(int X, int Y);
};
