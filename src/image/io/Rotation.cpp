#include "image/io/Rotation.h"

#include <algorithm>
#include <vector>

namespace {

// Square tiles small enough that the source lines they touch stay in the L1 cache.
constexpr int kTile = 64;

enum class Turn { Left, Right };

// dst(x, y) = src(column y', row x') with x' and y' mirrored as the turn needs.
void rotateTile(const std::vector<const QRgb*>& srcRows, QImage& dst, Turn turn, int x0, int x1, int y0, int y1)
{
    const int oldWidth = dst.height();
    const int oldHeight = dst.width();
    for (int y = y0; y < y1; ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(dst.scanLine(y));
        const int column = turn == Turn::Left ? oldWidth - 1 - y : y;
        for (int x = x0; x < x1; ++x) {
            const int row = turn == Turn::Left ? x : oldHeight - 1 - x;
            out[x] = srcRows[size_t(row)][column];
        }
    }
}

void rotate(QImage& raster, Turn turn)
{
    const QImage src = raster.format() == QImage::Format_RGB32 ? raster : raster.convertToFormat(QImage::Format_RGB32);
    QImage dst(src.height(), src.width(), QImage::Format_RGB32);
    if (src.isNull() || dst.isNull())
        return;
    std::vector<const QRgb*> srcRows(size_t(src.height()));
    for (int y = 0; y < src.height(); ++y)
        srcRows[size_t(y)] = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int y0 = 0; y0 < dst.height(); y0 += kTile) {
        for (int x0 = 0; x0 < dst.width(); x0 += kTile)
            rotateTile(srcRows, dst, turn, x0, std::min(x0 + kTile, dst.width()), y0, std::min(y0 + kTile, dst.height()));
    }
    raster = dst;
}

} // namespace

void RotateLeft(QImage& raster)
{
    rotate(raster, Turn::Left);
}

void RotateRight(QImage& raster)
{
    rotate(raster, Turn::Right);
}
