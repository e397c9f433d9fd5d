/*
 * Turns rows fed one at a time into a picture reduced by factor_. The caller fills row() and calls
 * rowDone() once per row, from top to bottom. rowDone adds each pixel into the sums of its reduced
 * column. When a band of factor_ rows, or the last shorter band, is complete, emitRow writes their
 * rounded means into one row of reduced_ and clears the sums.
 */
#include "image/io/RowReducer.h"

#include <algorithm>

// For a 4000x3000 picture and a 500x500 box, needed is 500x375, and the factor doubles while both
// halves still cover it: 2, 4, 8 (500x375), then stops.
int RowReducer::factorFor(QSize picture, QSize box)
{
    if (box.isEmpty() || picture.isEmpty())
        return 1;
    const QSize needed = picture.scaled(box, Qt::KeepAspectRatio).boundedTo(picture);
    int factor = 1;
    while (factor < 1024 && picture.width() / (2 * factor) >= needed.width()
           && picture.height() / (2 * factor) >= needed.height())
        factor *= 2;
    return factor;
}

RowReducer::RowReducer(QSize picture, int factor)
    : picture_(picture)
    , factor_(factor)
    , row_(size_t(picture.width()))
{
    while ((1 << shift_) < factor)
        ++shift_;
    // Rounding up keeps the partial blocks at the right and bottom edges.
    const QSize reduced((picture.width() + factor - 1) / factor, (picture.height() + factor - 1) / factor);
    sums_.assign(size_t(reduced.width()) * 3, 0);
    reduced_ = QImage(reduced, QImage::Format_RGB32);
}

void RowReducer::rowDone()
{
    const int width = picture_.width();
    for (int x = 0; x < width; ++x) {
        // The shift equals dividing by factor_, which is a power of two.
        quint32* sum = &sums_[size_t(x >> shift_) * 3];
        const QRgb pixel = row_[size_t(x)];
        sum[0] += qBlue(pixel);
        sum[1] += qGreen(pixel);
        sum[2] += qRed(pixel);
    }
    ++rowsInBand_;
    ++y_;
    if (rowsInBand_ == factor_ || y_ == picture_.height())
        emitRow();
}

void RowReducer::emitRow()
{
    // The band just finished is row (y_ - 1) >> shift_ of the reduced picture.
    auto* out = reinterpret_cast<QRgb*>(reduced_.scanLine((y_ - 1) >> shift_));
    const int columns = reduced_.width();
    for (int x = 0; x < columns; ++x) {
        // For width 10 and factor 4, the last column covers only 10 - 8 = 2 pixels.
        const quint32 across = quint32(std::min(factor_, picture_.width() - x * factor_));
        const quint32 count = across * quint32(rowsInBand_);
        const quint32* sum = &sums_[size_t(x) * 3];
        out[x] = qRgb(int((sum[2] + count / 2) / count), int((sum[1] + count / 2) / count),
                      int((sum[0] + count / 2) / count));
    }
    std::fill(sums_.begin(), sums_.end(), 0);
    rowsInBand_ = 0;
}
