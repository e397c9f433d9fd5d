#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The main window's normal bounds before the user ever placed it: three quarters of the screen's
// available area, centred, so un-maximizing leaves its frame whole on the screen.
QRect firstNormalBounds(const QRect& available);

// Where a tool window's frame first goes: `margin` from the right edge of the available area,
// from `top` down, moved up or in as far as needed to lie whole on that area.
QPoint rightEdgePlace(const QRect& available, const QSize& frame, int top, int margin);
