#pragma once

#include <QPoint>
#include <QSize>

#include <cmath>

// Nearest integer, halves to the even neighbour.
inline int nearest(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

// Image pixels per displayed pixel while the picture is fitted into the control.
float calcImageRatio(bool proportional, bool fitMode, QSize bitmap, QSize control);

// Width of the border frame in image pixels.
int borderPenWidth(int borderWidth, float imageRatio);

// Maps a point of the image control to image pixels; the bitmap is drawn scaled
// proportionally and centred in the control.
QPoint convertCoord(QPoint controlPoint, QSize control, QSize bitmap);

// Scroll position after a scale change that keeps the image point at the view's edge.
int scaledScrollPosition(int viewSize, int oldControlSize, int newControlSize, int position, float factor);
