/*
 * Fits the largest frame's proportions into the panel, enlarging or shrinking, by letting
 * whichever side runs out first set the scale.
 */
#include "slides/ResizeAnim.h"

#include <algorithm>
#include <cmath>

namespace {

int rounded(double value)
{
    // nearbyint uses the current rounding mode, which by default rounds halves to even.
    return int(std::nearbyint(value));
}

} // namespace

QSize ResizeAnim(QSize largestFrame, QSize panel)
{
    const double w = std::max(1, largestFrame.width());
    const double h = std::max(1, largestFrame.height());
    const double pw = panel.width();
    const double ph = panel.height();
    // A 200×100 frame in a 400×300 panel: the height 400·100/200 = 200 fits, giving 400×200. In a
    // 400×150 panel the 200 is too tall, so the size becomes 300×150.
    if (w > h) {
        const double height = pw * h / w;
        if (height > ph)
            return QSize(rounded(ph * w / h), rounded(ph));
        return QSize(rounded(pw), rounded(height));
    }
    const double width = ph * w / h;
    if (width > pw)
        return QSize(rounded(pw), rounded(pw * h / w));
    return QSize(rounded(width), rounded(ph));
}
