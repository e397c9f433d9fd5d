/*
 * Chord shape: four default points, cloning, and a filled closed-arc drawing.
 */
#pragma once

#include "shapes/TQShape.h"

class TQChord : public TQShape {
public:
    TQChord(const InitShapeProperties& Init, float ImageRatio);
    std::unique_ptr<TQShape> Clone() const override;
    void Draw(QPainter& Canvas, int FocusedCount) override;
};
