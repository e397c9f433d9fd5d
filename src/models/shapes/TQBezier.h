#pragma once

#include "shapes/TQManyPoints.h"

class TQBezier : public TQManyPoints {
public:
    TQBezier(const InitShapeProperties& Init, float ImageRatio);
    std::unique_ptr<TQShape> Clone() const override;
    void Draw(QPainter& Canvas, int FocusedCount) override;

    // Points that form complete curves (start plus groups of three); 0 below one curve.
    static qsizetype DrawnPointCount(qsizetype PointCount);
};
