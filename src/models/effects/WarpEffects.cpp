/*
 * Resamples one raster into another through a geometric mapping. FishEye and Twist compute a
 * source point for every target pixel and take a bilinear sample there, with wrap-around at the
 * edges. SmoothStretch scales with fixed-point bilinear weights, and TileEffect fills a grid with
 * a shrunken copy of Source. The blends read only the low three bytes of each packed pixel. Work
 * is split into row bands by forEachRowBand, and each band writes only its own target rows while
 * reading Source.
 */
#include "effects/WarpEffects.h"

#include "effects/EffectMath.h"
#include "effects/RasterView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Four-lane vectors of the compiler's vector extension; arithmetic applies lane by lane, so one
// expression weights all three channels at once.
typedef float Float4 __attribute__((vector_size(16)));
typedef std::int32_t Int4 __attribute__((vector_size(16)));

inline Float4 channelsOf(std::uint32_t p)
{
    // The fourth lane stays 0 and is never packed back.
    const Int4 lanes{std::int32_t(p & 0xFF), std::int32_t(p >> 8 & 0xFF), std::int32_t(p >> 16 & 0xFF), 0};
    return __builtin_convertvector(lanes, Float4);
}

// Integer-valued t (a truncated coordinate) modulo size, exact for any float magnitude.
inline int wholeModulo(float t, int size)
{
    // t is never negative here, because wrapIndex passes only -t for negative t or values above
    // size - 1, so the remainder lies in [0, size); beyond 2^31 the double fmod is exact, since a
    // float converts to double unchanged.
    if (t < 2147483648.0f)
        return int(std::int64_t(t) % size);
    return int(std::fmod(double(t), double(size)));
}

// Wraps a truncated coordinate into [0, size). Negative values count down from size - 1: with size
// 10, -1 gives 8, -9 gives 0 and -10 gives 9. Values past the last index are reduced modulo size,
// so 10 gives 0 and 23 gives 3.
inline int wrapIndex(float t, int size)
{
    if (t < 0.0f)
        return (size - 1) - wholeModulo(-t, size);
    if (double(t) > double(size - 1))
        return wholeModulo(t, size);
    return int(t);
}

// The two neighbouring indices along one axis and their bilinear weights, which add up to 1.
struct AxisSample {
    int index0;
    int index1;
    float weight0;
    float weight1;
};

inline AxisSample axisSample(float s, int size)
{
    // For s >= 0 the fraction is the weight of the next index; for negative s the fraction is
    // negative, so its magnitude becomes weight0 instead. Example s = 3.25: index0 3 weighs 0.75
    // and index1 4 weighs 0.25. s = -1.25 with size 10: whole -1 gives index0 8 with 0.25 and
    // index1 9 with 0.75.
    const float whole = std::trunc(s);
    const float fraction = s - whole;
    AxisSample a;
    if (s >= 0.0f) {
        a.weight1 = fraction;
        a.weight0 = 1.0f - a.weight1;
    } else {
        a.weight0 = -fraction;
        a.weight1 = 1.0f - a.weight0;
    }
    a.index0 = wrapIndex(whole, size);
    // The index after the last one wraps to 0: index0 = size - 1 gives size - (size - 1) - 1 = 0.
    a.index1 = a.index0 + 1 < size ? a.index0 + 1 : size - a.index0 - 1;
    return a;
}

struct SampleCell {
    AxisSample column;
    AxisSample row;
};

inline SampleCell sampleCell(const ConstRasterView& source, float sx, float sy)
{
    return {axisSample(sx, source.width), axisSample(sy, source.height)};
}

// Sums the four neighbours' channels, each weighted by the product of its two axis weights, so the
// products add up to 1 and a uniform patch keeps its colour; the sum is rounded, each lane passed
// through ClampByte and the three are packed with packPixel.
inline std::uint32_t blendCell(const ConstRasterView& source, const SampleCell& cell)
{
    const AxisSample& col = cell.column;
    const AxisSample& row = cell.row;
    const std::uint32_t* row0 = source.row(row.index0);
    const std::uint32_t* row1 = source.row(row.index1);
    // Column offset outer, row offset inner; each weight is wx * wy, then channel * weight.
    Float4 sum = Float4{0.0f, 0.0f, 0.0f, 0.0f};
    sum = sum + channelsOf(row0[col.index0]) * (col.weight0 * row.weight0);
    sum = sum + channelsOf(row1[col.index0]) * (col.weight0 * row.weight1);
    sum = sum + channelsOf(row0[col.index1]) * (col.weight1 * row.weight0);
    sum = sum + channelsOf(row1[col.index1]) * (col.weight1 * row.weight1);
    // Adding and removing 1.5 * 2^23 rounds to an integer with ties to even.
    constexpr float RoundingShift = 12582912.0f;
    // Channel sums stay within 0..255, far below 2^22 where this shift works: 127.5 becomes 128
    // and 126.5 becomes 126.
    const Float4 rounded = (sum + RoundingShift) - RoundingShift;
    const Int4 value = __builtin_convertvector(rounded, Int4);
    return packPixel(ClampByte(value[0]), ClampByte(value[1]), ClampByte(value[2]));
}

// Fetches the left pixel of both rows ahead of blending; the right neighbour usually lies beside
// it in the same cache line.
inline void prefetchCell(const ConstRasterView& source, const SampleCell& cell)
{
    __builtin_prefetch(source.row(cell.row.index0) + cell.column.index0);
    __builtin_prefetch(source.row(cell.row.index1) + cell.column.index0);
}

// Centre at (width / 2, height / 2); the radius width * amount is formed in 64 bits before it
// becomes a float.
struct FishEyeGeometry {
    float cx;
    float cy;
    float radius;

    FishEyeGeometry(int width, int height, int amount)
        : cx(float(width) / 2.0f)
        , cy(float(height) / 2.0f)
        , radius(float(qint64(width) * amount))
    {
    }

    // Moves each point along its ray from the centre to distance (1 / (1 - r / radius) - 1) *
    // radius / 2. Example radius 100: r = 50 samples at distance 50 and r = 25 at about 16.7, so
    // the middle is enlarged.
    SamplePoint source(float dx, float dy) const
    {
        const float r = std::sqrt(dx * dx + dy * dy);
        if (r == 0.0f)
            return {cx, cy};
        const float denominator = 1.0f - r / radius;
        // At the pole the mapping has no value; the centre point is used.
        if (denominator == 0.0f)
            return {cx, cy};
        const float stretched = (1.0f / denominator - 1.0f) * (radius / 2.0f);
        return {cx + dx * stretched / r, cy + dy * stretched / r};
    }
};

struct TwistGeometry {
    float cx;
    float cy;
    float turn;

    // 201 - 2 * amount is odd for every int amount, so turn is never 0 and r / turn is always
    // defined; amount 100 gives turn 1, amount 1 gives 199. The centre is that of the pixel grid,
    // (width - 1) / 2.
    TwistGeometry(int width, int height, int amount)
        : cx(float(width - 1) / 2.0f)
        , cy(float(height - 1) / 2.0f)
        , turn(float(201 - 2 * qint64(amount)))
    {
    }

    SamplePoint source(float dx, float dy) const
    {
        const float r = std::sqrt(dx * dx + dy * dy);
        if (r == 0.0f)
            return {cx, cy};
        // The angle from PolarAngle is shifted by HalfPiF and reduced by r / turn, so the shift
        // grows with the distance from the centre; cosine and sine are computed in double and
        // narrowed to float.
        const float theta = PolarAngle(dx, dy) - r / turn + HalfPiF;
        const float cosine = float(std::cos(double(theta)));
        const float sine = float(std::sin(double(theta)));
        return {cx + r * cosine, cy + r * sine};
    }
};

// Gives Target Source's size, then writes each target pixel with the bilinear blend at the point
// geometry.source returns for that pixel's offset from (cx, cy).
template <typename Geometry>
void resample(const QImage& source, QImage& target, const Geometry& geometry)
{
    QImage converted;
    const ConstRasterView from = readableView(source, converted);
    reuseRaster(target, from.width, from.height);
    const RasterView to = writableView(target);
    // Square blocks of Target read a more compact patch of Source than whole rows do; within a
    // block row, all sample cells are found and fetched before any is blended, so the cache
    // misses of a strongly warped mapping overlap instead of following one another.
    constexpr int Block = 64;
    // The second argument is a cost estimate of 16 per pixel for forEachRowBand; each call of the
    // lambda covers rows [firstRow, endRow) with its own cells array, so bands share no scratch.
    forEachRowBand(from.height, qint64(from.width) * from.height * 16, [&](int firstRow, int endRow) {
        SampleCell cells[Block];
        for (int top = firstRow; top < endRow; top += Block) {
            const int bottom = std::min(top + Block, endRow);
            for (int left = 0; left < from.width; left += Block) {
                // The last block of a row is narrower when the width is not a multiple of 64:
                // width 150 gives blocks of 64, 64 and 22.
                const int count = std::min(Block, from.width - left);
                for (int y = top; y < bottom; ++y) {
                    const float dy = float(y) - geometry.cy;
                    for (int i = 0; i < count; ++i) {
                        const SamplePoint point = geometry.source(float(left + i) - geometry.cx, dy);
                        cells[i] = sampleCell(from, point.x, point.y);
                        prefetchCell(from, cells[i]);
                    }
                    std::uint32_t* out = to.row(y) + left;
                    for (int i = 0; i < count; ++i)
                        out[i] = blendCell(from, cells[i]);
                }
            }
        }
    });
}

// Bilinear stretch of target rows [firstRow, endRow) in 15-bit fixed point, stepping by (source
// size - 1) * 32768 / target size so the last target pixel stays short of the last source one.
// Example 101 to 50 columns: xstep 65536, two source pixels per target pixel, and x = 49 reads
// columns 98 and 99.
void stretchRows(const ConstRasterView& from, const RasterView& to, int firstRow, int endRow)
{
    const qint64 xstep = qint64(from.width - 1) * 32768 / to.width;
    const qint64 ystep = qint64(from.height - 1) * 32768 / to.height;
    // Starting from ystep * firstRow lets each band begin on its own row without walking the rows
    // before it.
    qint64 sy = ystep * firstRow;
    for (int y = firstRow; y < endRow; ++y, sy += ystep) {
        const int r0 = int(sy >> 15);
        // r0 reaches the last row only for a one-row source, where ystep is 0, so r1 is otherwise
        // always the row below.
        const int r1 = r0 == from.height - 1 ? r0 : r0 + 1;
        const int fy = int(sy & 32767);
        const std::uint32_t* row0 = from.row(r0);
        const std::uint32_t* row1 = from.row(r1);
        std::uint32_t* out = to.row(y);
        qint64 sx = 0;
        for (int x = 0; x < to.width; ++x, sx += xstep) {
            const int c0 = int(sx >> 15);
            // Only a one-pixel-wide Source has no right neighbour, and then its weight is 0.
            const int c1 = c0 + 1 < from.width ? c0 + 1 : c0;
            const int fx = int(sx & 32767);
            // The four weights split 32768 exactly, with the rounding left to w00 and w01: fx =
            // 16384 and fy = 0 give w00 = w10 = 16384. A uniform patch therefore keeps its value,
            // and the largest sum, 255 * 32768, shifts back to 255.
            const int w10 = fx * (32768 - fy) >> 15;
            const int w00 = (32768 - fy) - w10;
            const int w11 = fx * fy >> 15;
            const int w01 = fy - w11;
            const std::uint32_t p00 = row0[c0];
            const std::uint32_t p10 = row0[c1];
            const std::uint32_t p01 = row1[c0];
            const std::uint32_t p11 = row1[c1];
            int channels[3];
            for (int shift = 0, k = 0; k < 3; ++k, shift += 8) {
                // The shift truncates the weighted sum rather than rounding it.
                channels[k] = (int(p00 >> shift & 0xFF) * w00 + int(p10 >> shift & 0xFF) * w10
                               + int(p01 >> shift & 0xFF) * w01 + int(p11 >> shift & 0xFF) * w11)
                    >> 15;
            }
            out[x] = packPixel(channels[0], channels[1], channels[2]);
        }
    }
}

} // namespace

// The readable view of Source is built again on every call.
std::uint32_t wrappedSample(const QImage& source, float sx, float sy)
{
    QImage converted;
    const ConstRasterView view = readableView(source, converted);
    return blendCell(view, sampleCell(view, sx, sy));
}

// Builds the same geometry FishEyeEffect uses and measures (x, y) from its centre, so the point is
// the one the effect samples for that pixel.
SamplePoint fishEyeSource(int width, int height, int amount, int x, int y)
{
    const FishEyeGeometry geometry(width, height, amount);
    return geometry.source(float(x) - geometry.cx, float(y) - geometry.cy);
}

SamplePoint twistSource(int width, int height, int amount, int x, int y)
{
    const TwistGeometry geometry(width, height, amount);
    return geometry.source(float(x) - geometry.cx, float(y) - geometry.cy);
}

void FishEyeEffect(const QImage& source, QImage& target, int amount)
{
    // A null Source or amount 0 returns before Target is touched; any other amount warps, negative
    // ones too.
    if (amount == 0 || source.isNull())
        return;
    resample(source, target, FishEyeGeometry(source.width(), source.height(), amount));
}

void TwistEffect(const QImage& source, QImage& target, int amount)
{
    if (amount == 0 || source.isNull())
        return;
    resample(source, target, TwistGeometry(source.width(), source.height(), amount));
}

// Target keeps its existing size; a zero source or target width returns with Target unchanged.
void SmoothStretch(const QImage& source, QImage& target)
{
    QImage converted;
    const ConstRasterView from = readableView(source, converted);
    const RasterView to = writableView(target);
    if (from.width == 0 || to.width == 0)
        return;
    forEachRowBand(to.height, qint64(to.width) * to.height * 4,
                   [&](int firstRow, int endRow) { stretchRows(from, to, firstRow, endRow); });
}

void TileEffect(const QImage& source, QImage& target, int amount, QImage& tile)
{
    if (amount == 0 || source.isNull())
        return;
    QImage converted;
    const ConstRasterView from = readableView(source, converted);
    reuseRaster(target, from.width, from.height);
    const RasterView to = writableView(target);
    // Negative amounts give tiles of size 0, so Target becomes a plain copy of Source. Example 103
    // x 80 with amount 4: tiles 25 x 20 and a tiled area of 100 x 80, while columns 100 to 102
    // keep Source's pixels.
    const int tileWidth = amount >= 1 ? from.width / amount : 0;
    const int tileHeight = amount >= 1 ? from.height / amount : 0;
    const bool tiled = tileWidth >= 5 && tileHeight >= 5;
    if (tiled) {
        reuseRaster(tile, tileWidth, tileHeight);
        SmoothStretch(source, tile);
    }
    QImage convertedTile;
    // The view of tile is taken even when untiled; then tiledHeight is 0 and no tile row is read.
    const ConstRasterView tiles = readableView(tile, convertedTile);
    const int tiledWidth = tiled ? amount * tileWidth : 0;
    const int tiledHeight = tiled ? amount * tileHeight : 0;
    const std::size_t tileBytes = std::size_t(tileWidth) * sizeof(std::uint32_t);
    for (int y = 0; y < from.height; ++y) {
        std::uint32_t* out = to.row(y);
        const std::uint32_t* in = from.row(y);
        int x = 0;
        if (y < tiledHeight) {
            // Each row of the tiled band takes amount copies of tile row y % tileHeight; the
            // memcpy after the loop copies the rest of the row from Source, starting at
            // tiledWidth, or at 0 outside the band.
            for (; x < tiledWidth; x += tileWidth)
                std::memcpy(out + x, tiles.row(y % tileHeight), tileBytes);
        }
        std::memcpy(out + x, in + x, std::size_t(from.width - x) * sizeof(std::uint32_t));
    }
}

// Allocates a fresh scratch tile on each call; repeated callers can pass their own tile to the
// overload above.
void TileEffect(const QImage& source, QImage& target, int amount)
{
    QImage tile;
    TileEffect(source, target, amount, tile);
}
