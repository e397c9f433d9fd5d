/*
 * Picks a screen for a window frame and moves the frame onto it. bestScreen chooses the screen by
 * overlap area and falls back to distance from the frame's centre. fitSpan then clamps each axis
 * on its own.
 */
#include "main/ScreenFit.h"

#include <algorithm>
#include <limits>

namespace {

qint64 overlapArea(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    // 64-bit, so the product of two large sides cannot overflow an int.
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// Squared distance from a point to the nearest point of a rectangle.
qint64 distanceSquared(const QPoint& p, const QRect& r)
{
    const qint64 dx = p.x() < r.left() ? r.left() - p.x() : p.x() > r.right() ? p.x() - r.right() : 0;
    const qint64 dy = p.y() < r.top() ? r.top() - p.y() : p.y() > r.bottom() ? p.y() - r.bottom() : 0;
    return dx * dx + dy * dy;
}

const QRect* bestScreen(const QRect& frame, const QList<QRect>& screens)
{
    const QRect* best = nullptr;
    qint64 bestOverlap = 0;
    for (const QRect& screen : screens) {
        const qint64 overlap = overlapArea(frame, screen);
        // The comparison is strict: a tie keeps the earlier screen, and zero overlap never selects
        // one.
        if (overlap > bestOverlap) {
            best = &screen;
            bestOverlap = overlap;
        }
    }
    if (best)
        return best;
    // No screen overlaps the frame, so the one nearest its centre is chosen; an empty list still
    // yields null.
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (const QRect& screen : screens) {
        const qint64 distance = distanceSquared(frame.center(), screen);
        if (distance < nearest) {
            best = &screen;
            nearest = distance;
        }
    }
    return best;
}

// The start of a span of `length` moved into [low, low + room): no further than needed, and
// never before `low`.
int fitSpan(int start, int length, int low, int room)
{
    // Example: start 1800, length 300, low 0, room 1920 give min(1800, 1620) = 1620. A length of
    // 2000 gives -80, which is raised to 0.
    return std::max(low, std::min(start, low + room - length));
}

} // namespace

QPoint fitOnScreens(const QRect& frame, const QList<QRect>& screens)
{
    const QRect* screen = bestScreen(frame, screens);
    // With no screens at all, the frame stays where it is.
    if (!screen)
        return frame.topLeft();
    return {fitSpan(frame.left(), frame.width(), screen->left(), screen->width()),
            fitSpan(frame.top(), frame.height(), screen->top(), screen->height())};
}
