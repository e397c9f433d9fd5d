#pragma once

#include <QPoint>

#include <vector>

class QBrush;
class QImage;
class QPainter;

// Flood fill "by surface colour": every pixel 4-connected to the start pixel that has exactly the
// seed's colour. The region is found first and painted afterwards, so brushes that leave the
// seed colour in place (hatches, textures, the same colour) still end.

// One row of the region, Left..Right inclusive.
struct FillSpan {
    int Y = 0;
    int Left = 0;
    int Right = 0;
};

// The region of the start pixel in the image; empty when the start pixel lies outside it.
std::vector<FillSpan> surfaceFillSpans(const QImage& image, QPoint seed);

// Paints the spans (device pixels) with the brush; its patterns are aligned to the device origin.
void paintFillSpans(QPainter& painter, const std::vector<FillSpan>& spans, const QBrush& brush);

// Both steps on an image no painter is active on.
void floodFillSurface(QImage& image, QPoint seed, const QBrush& brush);
