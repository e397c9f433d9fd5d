#include "state/WindowPlaces.h"

#include <algorithm>

QRect firstNormalBounds(const QRect& available)
{
    // An available 1920×1040 gives 1440×780, centred on the available area.
    const QSize size(available.width() * 3 / 4, available.height() * 3 / 4);
    QRect bounds(QPoint(), size);
    bounds.moveCenter(available.center());
    return bounds;
}

QPoint rightEdgePlace(const QRect& available, const QSize& frame, int top, int margin)
{
    // Never left of the available area, even when the frame is wider than it.
    const int left = std::max(available.left(), available.left() + available.width() - frame.width() - margin);
    const int lowest = available.top() + available.height() - frame.height();
    // Top is pulled up to keep the bottom on the area, but never above the area's top, which wins
    // for a frame taller than the area.
    return {left, std::max(available.top(), std::min(top, lowest))};
}
