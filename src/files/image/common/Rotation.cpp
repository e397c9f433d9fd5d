#include "image/common/Rotation.h"

#include "memory/LargeFrameAllocator.h"

#include <algorithm>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Tile side chosen by measurement on 24 MP frames: a tile of source and destination (1 MB each)
// stays in the L2 cache while its lines are walked across. The source lines are fetched a few
// blocks ahead of the walk down a tile's columns, which the hardware does not foresee.
constexpr int kTile = 512;
constexpr int kBlock = 4;
constexpr int kPrefetchRows = 32;

enum class Turn { Left, Right };

struct Planes {
    const uchar* src;
    qsizetype srcStride; // bytes
    uchar* dst;
    qsizetype dstStride;
    int oldWidth;
    int oldHeight;
};

// The source pixel that lands on destination pixel (x, y).
inline const QRgb* sourceOf(const Planes& p, Turn turn, int x, int y)
{
    const int row = turn == Turn::Left ? x : p.oldHeight - 1 - x;
    const int column = turn == Turn::Left ? p.oldWidth - 1 - y : y;
    return reinterpret_cast<const QRgb*>(p.src + row * p.srcStride) + column;
}

inline QRgb* destinationOf(const Planes& p, int x, int y)
{
    return reinterpret_cast<QRgb*>(p.dst + y * p.dstStride) + x;
}

void rotatePixels(const Planes& p, Turn turn, int x0, int x1, int y0, int y1)
{
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            *destinationOf(p, x, y) = *sourceOf(p, turn, x, y);
    }
}

#if defined(__SSE2__)
// Destination block (x..x+3, y..y+3) is a transposed 4 x 4 source block: rows of four source
// lines become columns. Turning left reverses the source columns, turning right the lines.
void rotateBlock(const Planes& p, Turn turn, int x, int y)
{
    const int firstColumn = turn == Turn::Left ? p.oldWidth - kBlock - y : y;
    __m128i line[kBlock];
    for (int i = 0; i < kBlock; ++i) {
        const int row = turn == Turn::Left ? x + i : p.oldHeight - 1 - x - i;
        line[i] = _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(reinterpret_cast<const QRgb*>(p.src + row * p.srcStride) + firstColumn));
    }
    const __m128i t0 = _mm_unpacklo_epi32(line[0], line[1]);
    const __m128i t1 = _mm_unpacklo_epi32(line[2], line[3]);
    const __m128i t2 = _mm_unpackhi_epi32(line[0], line[1]);
    const __m128i t3 = _mm_unpackhi_epi32(line[2], line[3]);
    const __m128i column[kBlock] = {_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1), _mm_unpacklo_epi64(t2, t3),
                                    _mm_unpackhi_epi64(t2, t3)};
    for (int j = 0; j < kBlock; ++j) {
        const __m128i& out = column[turn == Turn::Left ? kBlock - 1 - j : j];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destinationOf(p, x, y + j)), out);
    }
}

void rotateTile(const Planes& p, Turn turn, int x0, int x1, int y0, int y1)
{
    const int blockX1 = x0 + (x1 - x0) / kBlock * kBlock;
    const int blockY1 = y0 + (y1 - y0) / kBlock * kBlock;
    for (int y = y0; y < blockY1; y += kBlock) {
        for (int x = x0; x < blockX1; x += kBlock) {
            if (x + kPrefetchRows + kBlock <= blockX1) {
                for (int i = 0; i < kBlock; ++i)
                    _mm_prefetch(reinterpret_cast<const char*>(sourceOf(p, turn, x + kPrefetchRows + i, y)),
                                 _MM_HINT_T0);
            }
            rotateBlock(p, turn, x, y);
        }
    }
    rotatePixels(p, turn, blockX1, x1, y0, y1);
    rotatePixels(p, turn, x0, blockX1, blockY1, y1);
}
#else
void rotateTile(const Planes& p, Turn turn, int x0, int x1, int y0, int y1)
{
    rotatePixels(p, turn, x0, x1, y0, y1);
}
#endif

// `spare` itself when it can take the turned picture without a new allocation.
QImage destinationFor(const QImage& src, QImage& spare)
{
    const QSize turned(src.height(), src.width());
    if (spare.size() == turned && spare.format() == QImage::Format_RGB32 && spare.isDetached())
        return std::exchange(spare, QImage());
    // The turn walks down the source's columns: in 4 KB pages nearly every step would miss the TLB.
    QImage frame(turned, QImage::Format_RGB32);
    if (!frame.isNull())
        adviseHugePages(frame.bits(), frame.sizeInBytes());
    return frame;
}

void rotate(QImage& raster, QImage& spare, Turn turn)
{
    const QImage src = raster.format() == QImage::Format_RGB32 ? raster : raster.convertToFormat(QImage::Format_RGB32);
    if (src.isNull())
        return;
    QImage dst = destinationFor(src, spare);
    if (dst.isNull())
        return;
    const Planes planes{src.constBits(), src.bytesPerLine(), dst.bits(), dst.bytesPerLine(), src.width(), src.height()};
    for (int y0 = 0; y0 < dst.height(); y0 += kTile) {
        for (int x0 = 0; x0 < dst.width(); x0 += kTile)
            rotateTile(planes, turn, x0, std::min(x0 + kTile, dst.width()), y0, std::min(y0 + kTile, dst.height()));
    }
    spare = std::exchange(raster, dst);
}

} // namespace

void RotateLeft(QImage& raster, QImage& spare)
{
    rotate(raster, spare, Turn::Left);
}

void RotateRight(QImage& raster, QImage& spare)
{
    rotate(raster, spare, Turn::Right);
}

void RotateLeft(QImage& raster)
{
    QImage spare;
    RotateLeft(raster, spare);
}

void RotateRight(QImage& raster)
{
    QImage spare;
    RotateRight(raster, spare);
}
