#pragma once

#include "shapes/TQShape.h"

#include <QRect>
#include <QSize>

// A picture fitted into the box of its two points, keeping its aspect ratio, centred.
// The caller loads the picture and hands it in through QBitmap.
class TQPicture : public TQShape {
public:
    TQPicture(const InitShapeProperties& Init, float ImageRatio);
    std::unique_ptr<TQShape> Clone() const override;
    void Draw(QPainter& Canvas, int FocusedCount) override;

    // Where a bitmap of the given size lands in the box; empty when either is empty.
    static ::QRect FitRect(const EdgeRect& Box, QSize BitmapSize);

    ShapeBitmap QBitmap;
};
