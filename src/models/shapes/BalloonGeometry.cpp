#include "shapes/BalloonGeometry.h"

#include "shapes/ShapeMath.h"

#include <cmath>

// Computes a speech balloon from a text block: an ellipse centred on the block with semi-axes W/√2
// and TH/√2, so the block's corners lie on it, plus a tail toward the chosen corner. Coordinates
// are worked out in 64 bits and clamped to int.
BalloonGeometry BalloonGeometry::of(QPoint Origin, int W, int TH, TQBalloon Balloon)
{
    const qint64 x0 = Origin.x();
    const qint64 y0 = Origin.y();
    const qint64 x1 = x0 + W;
    const qint64 y1 = y0 + TH;
    const qint64 mx = x0 + W / 2;
    const qint64 my = y0 + TH / 2;
    // Example: W = 100 gives rx = round(70.71) = 71, so the ellipse spans mx - 71 to mx + 71.
    const qint64 rx = roundToInt(W / std::sqrt(2.0));
    const qint64 ry = roundToInt(TH / std::sqrt(2.0));
    const qint64 qw = W / 4;
    const qint64 qh = TH / 4;
    const auto point = [](qint64 x, qint64 y) { return QPoint(clampToInt(x), clampToInt(y)); };

    BalloonGeometry g;
    g.Ellipse = {clampToInt(mx - rx), clampToInt(my - ry), clampToInt(mx + rx), clampToInt(my + ry)};
    g.HasTail = true;
    const EdgeRect& e = g.Ellipse;
    switch (Balloon) {
    case qbLeftTop:
        // The tip is the ellipse box's corner on the chosen side, beyond the block; both base
        // points lie a quarter of a side in from the block's matching corner.
        g.Tip = QPoint(e.Left, e.Top);
        g.BaseB = point(x0 + qw, y0);
        g.BaseC = point(x0, y0 + qh);
        break;
    case qbRightTop:
        g.Tip = QPoint(e.Right, e.Top);
        g.BaseB = point(x1, y0 + qh);
        g.BaseC = point(x1 - qw, y0);
        break;
    case qbLeftBottom:
        g.Tip = QPoint(e.Left, e.Bottom);
        g.BaseB = point(x0, y1 - qh);
        g.BaseC = point(x0 + qw, y1);
        break;
    case qbRightBottom:
        g.Tip = QPoint(e.Right, e.Bottom);
        g.BaseB = point(x1 - qw, y1);
        g.BaseC = point(x1, y1 - qh);
        break;
    case qbNone:
    default:
        g.HasTail = false;
        break;
    }
    return g;
}
