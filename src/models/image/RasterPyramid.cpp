#include "image/RasterPyramid.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Below this side a level gains nothing over drawing the one above it.
constexpr int kSmallestSide = 64;

// The four pixels' channels summed two at a time in one 64-bit word: blue and red in the low
// halves, green and alpha in the high ones, each with room for a sum of four.
inline uint64_t spread(uint32_t pixel)
{
    const uint64_t p = pixel;
    return (p & 0x00FF00FFu) | ((p & 0xFF00FF00u) << 24);
}

inline uint32_t meanOfFour(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    const uint64_t sum = spread(a) + spread(b) + spread(c) + spread(d) + 0x0002000200020002ull;
    const uint64_t mean = (sum >> 2) & 0x00FF00FF00FF00FFull;
    return uint32_t(mean & 0x00FF00FFu) | uint32_t((mean >> 24) & 0xFF00FF00u);
}

#if defined(__SSE2__)
// Four means from eight pixels of each row, in 16-bit lanes: the same sums and rounding as
// meanOfFour, a row of a 24-megapixel picture several times faster.
int halveFours(const uint32_t* top, const uint32_t* bottom, uint32_t* out, int pairs)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i two = _mm_set1_epi16(2);
    const auto pairSums = [&](const uint32_t* t, const uint32_t* b) {
        const __m128i upper = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
        const __m128i lower = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        const __m128i first = _mm_add_epi16(_mm_unpacklo_epi8(upper, zero), _mm_unpacklo_epi8(lower, zero));
        const __m128i second = _mm_add_epi16(_mm_unpackhi_epi8(upper, zero), _mm_unpackhi_epi8(lower, zero));
        const __m128i sums = _mm_add_epi16(_mm_unpacklo_epi64(first, second), _mm_unpackhi_epi64(first, second));
        return _mm_srli_epi16(_mm_add_epi16(sums, two), 2);
    };
    int x = 0;
    for (; x + 4 <= pairs; x += 4) {
        const __m128i means =
            _mm_packus_epi16(pairSums(top + 2 * x, bottom + 2 * x), pairSums(top + 2 * x + 4, bottom + 2 * x + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), means);
    }
    return x;
}
#endif

void halveRow(const uint32_t* top, const uint32_t* bottom, uint32_t* out, int sourceWidth)
{
    const int pairs = sourceWidth / 2;
    int x = 0;
#if defined(__SSE2__)
    x = halveFours(top, bottom, out, pairs);
#endif
    for (; x < pairs; ++x)
        out[x] = meanOfFour(top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]);
    if (sourceWidth % 2 != 0) {
        const uint32_t a = top[sourceWidth - 1];
        const uint32_t b = bottom[sourceWidth - 1];
        out[pairs] = meanOfFour(a, a, b, b);
    }
}

QSize halvedSize(QSize size)
{
    return {(size.width() + 1) / 2, (size.height() + 1) / 2};
}

// The rows of level k of a raster, one after another, with two rows of each level between in
// hand: row y of level j is made from rows 2y and 2y + 1 of level j - 1, which sit in that
// level's slots 0 and 1.
class LevelRows {
public:
    LevelRows(const QImage& raster, int k)
        : raster_(raster)
    {
        QSize size = raster.size();
        sizes_.push_back(size);
        for (int j = 1; j <= k; ++j) {
            size = halvedSize(size);
            sizes_.push_back(size);
        }
        slots_.resize(size_t(k));
        for (int j = 1; j < k; ++j) {
            Level& level = slots_[size_t(j)];
            for (std::vector<uint32_t>& row : level.rows)
                row.resize(size_t(sizes_[size_t(j)].width()));
        }
    }

    // Writes row y of level k into `out`.
    void makeRow(int y, uint32_t* out) { halveInto(int(sizes_.size()) - 1, y, out); }

private:
    struct Level {
        std::vector<uint32_t> rows[2];
        int held[2] = {-1, -1};
    };

    const uint32_t* row(int j, int y)
    {
        if (j == 0)
            return reinterpret_cast<const uint32_t*>(raster_.constScanLine(y));
        Level& level = slots_[size_t(j)];
        const int slot = y & 1;
        if (level.held[slot] != y) {
            halveInto(j, y, level.rows[slot].data());
            level.held[slot] = y;
        }
        return level.rows[slot].data();
    }

    void halveInto(int j, int y, uint32_t* out)
    {
        const QSize above = sizes_[size_t(j - 1)];
        const uint32_t* top = row(j - 1, 2 * y);
        const uint32_t* bottom = row(j - 1, std::min(2 * y + 1, above.height() - 1));
        halveRow(top, bottom, out, above.width());
    }

    const QImage& raster_;
    std::vector<QSize> sizes_;
    std::vector<Level> slots_;
};

// Level k of `source` into `out`, reused when it has the size; false when memory ran out.
bool makeLevel(const QImage& source, int k, QImage& out)
{
    QSize size = source.size();
    for (int j = 0; j < k; ++j)
        size = halvedSize(size);
    if (out.size() != size || out.format() != QImage::Format_RGB32)
        out = QImage(size, QImage::Format_RGB32);
    if (out.isNull())
        return false;
    LevelRows rows(source, k);
    for (int y = 0; y < size.height(); ++y)
        rows.makeRow(y, reinterpret_cast<uint32_t*>(out.scanLine(y)));
    return true;
}

int levelCountOf(QSize size)
{
    int count = 1;
    while (std::max(size.width(), size.height()) > kSmallestSide) {
        size = halvedSize(size);
        ++count;
    }
    return count;
}

} // namespace

QImage RasterPyramid::halved(const QImage& source)
{
    QImage out;
    if (!source.isNull())
        makeLevel(source, 1, out);
    return out;
}

int RasterPyramid::levelFor(QSize size, double scale)
{
    const int count = levelCountOf(size);
    int k = 0;
    while (k + 1 < count && scale <= 1.0 / double(1 << (k + 1)))
        ++k;
    return k;
}

bool RasterPyramid::follows(const QImage& raster) const
{
    return raster.cacheKey() == key_ && raster.size() == size_;
}

const QImage& RasterPyramid::level(const QImage& raster, int k)
{
    if (!follows(raster) || finest_ == 0 || k < finest_)
        build(raster, k);
    const size_t index = size_t(k - finest_);
    return index < levels_.size() ? levels_[index] : none_;
}

// The levels of a raster that kept its size are written over, so an edit costs no fresh frames.
void RasterPyramid::build(const QImage& raster, int finest)
{
    key_ = raster.cacheKey();
    size_ = raster.size();
    const int count = raster.isNull() ? 1 : levelCountOf(raster.size());
    if (finest < 1 || finest >= count) {
        clear();
        return;
    }
    if (finest != finest_)
        levels_.clear();
    levels_.resize(size_t(count - finest));
    finest_ = finest;
    if (!makeLevel(raster, finest, levels_[0])) {
        clear();
        return;
    }
    for (size_t i = 1; i < levels_.size(); ++i) {
        if (!makeLevel(levels_[i - 1], 1, levels_[i])) {
            levels_.resize(i);
            break;
        }
    }
}

void RasterPyramid::clear()
{
    key_ = 0;
    size_ = QSize();
    finest_ = 0;
    levels_.clear();
}
