#pragma once

#include "shapes/EdgeRect.h"
#include "shapes/ShapeEnums.h"

#include <QPoint>

// The speech balloon around a text block: the ellipse through the block's corners and a
// tail from Tip to the two base points on the block's edges.
struct BalloonGeometry {
    EdgeRect Ellipse;
    bool HasTail = false;
    QPoint Tip;
    QPoint BaseB;
    QPoint BaseC;

    // The balloon of a block with top-left corner Origin, width W and height TH.
    static BalloonGeometry of(QPoint Origin, int W, int TH, TQBalloon Balloon);
};
