#pragma once

#include <QImage>
#include <QSize>

#include <vector>

// Takes a picture's rows one after another and keeps only the picture reduced by a power of
// two: each pixel the mean of its square of rows and columns (fewer at the right and bottom
// edges), so that a reduced picture is read with one row of the full width in memory, never the
// whole raster.
class RowReducer {
public:
    // The largest factor 2^k (at most 1024) that keeps `picture` at least as big as it is fitted
    // into `box`; 1 for an empty box.
    static int factorFor(QSize picture, QSize box);

    RowReducer(QSize picture, int factor);
    // False when memory for the reduced picture ran out.
    bool ready() const { return !reduced_.isNull(); }
    // The buffer the next full row goes into, `picture.width()` pixels.
    QRgb* row() { return row_.data(); }
    // The row in row() is complete.
    void rowDone();
    // The reduced picture, once every row is done.
    QImage take() { return std::move(reduced_); }

private:
    void emitRow();

    QSize picture_;
    int factor_;
    int shift_ = 0; // factor_ = 1 << shift_
    int y_ = 0;
    int rowsInBand_ = 0;
    std::vector<QRgb> row_;
    std::vector<quint32> sums_; // blue, green, red of each reduced column, summed over the band
    QImage reduced_;
};
