#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Where a window's frame goes so that it lies whole on one of the screens (their available
// areas): on the screen it overlaps most, or the nearest one when it overlaps none, moved no
// further than needed. A frame larger than the screen keeps its top-left corner on it.
QPoint fitOnScreens(const QRect& frame, const QList<QRect>& screens);
