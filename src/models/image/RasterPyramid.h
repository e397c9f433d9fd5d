#pragma once

#include <QImage>

#include <vector>

// Halved copies of the working raster, each the 2 x 2 mean of the one above it (rounded, an
// odd last row or column taken with itself), so that showing a picture reduced on screen never
// reads more than four times the pixels it shows. Only the levels from the finest one asked for
// down are kept, made straight from the raster with two rows a level in between: a fitted view
// of a big picture keeps a twelfth of its memory, not a third. They follow the raster by its
// cache key: any write through the raster's non-const access gives it a new key, so no edit can
// leave them behind.
class RasterPyramid {
public:
    // The coarsest level still at least as fine as `scale` (shown pixels per raster pixel) for a
    // raster of `size`: 0 is the raster itself, level k is 2^k raster pixels a side per pixel.
    static int levelFor(QSize size, double scale);
    // Level k >= 1 of `raster` (RGB32); null when memory for it ran out.
    const QImage& level(const QImage& raster, int k);
    void clear();

    // One level from the one above it.
    static QImage halved(const QImage& source);

private:
    bool follows(const QImage& raster) const;
    void build(const QImage& raster, int finest);

    qint64 key_ = 0;
    QSize size_;
    int finest_ = 0;             // the level levels_[0] is; 0 while none is kept
    std::vector<QImage> levels_; // finest_, finest_ + 1, ...
    QImage none_;
};
