/*
 * Three in-place effects on a 32-bit raster taken through writableView. The mosaic fills each
 * block with its top-left pixel. The emboss averages each pixel with the inverse of a pixel
 * diagonally below it. The spotlight keeps only the interior of the inscribed ellipse. EllipseRows
 * gives, for each row, the span of pixels whose centres lie inside the ellipse, using exact
 * wide-integer tests and a binary search. SpotLightEffect slides three consecutive spans down the
 * rows to strip the one-pixel outline.
 */
#include "effects/AreaEffects.h"

#include "effects/RasterView.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Half-open column range [first, end); the default {0, 0} is empty.
struct Span {
    int first = 0;
    int end = 0;
};

// A pixel belongs to the ellipse when its centre lies strictly inside it:
// (2x + 1 - W)^2 * H^2 + (2y + 1 - H)^2 * W^2 < W^2 * H^2, in exact integers.
class EllipseRows {
public:
    EllipseRows(int width, int height)
        : m_width(width)
        , m_height(height)
    {
    }

    // For a 4 x 4 raster and y = 0, the search over columns 0..2 finds column 0 outside and column
    // 1 inside, giving {1, 3}. Mirror symmetry about the vertical centre gives end as width - low.
    Span span(int y) const
    {
        // The middle column is nearest the centre, so when it is outside, every pixel of the row
        // is. When it is inside, inside() turns from false to true once moving right, which the
        // binary search relies on.
        if (y < 0 || y >= m_height || !inside(m_width / 2, y))
            return {};
        int low = 0;
        int high = m_width / 2;
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (inside(mid, y))
                high = mid;
            else
                low = mid + 1;
        }
        return {low, m_width - low};
    }

private:
    // For columns and rows inside the raster, u and v stay below the width and height, so each
    // term is below w²h² and the sum cannot overflow 128 bits.
    bool inside(int x, int y) const
    {
        using Wide = unsigned __int128;
        const auto w = Wide(m_width);
        const auto h = Wide(m_height);
        const auto u = Wide(std::abs(qint64(2) * x + 1 - m_width));
        const auto v = Wide(std::abs(qint64(2) * y + 1 - m_height));
        return u * u * h * h + v * v * w * w < w * w * h * h;
    }

    int m_width;
    int m_height;
};

// The clamps turn an empty or inverted keep (end below first) into a full blackened row, since end
// is raised to first.
void blackenOutside(std::uint32_t* row, int width, Span keep)
{
    const int first = std::clamp(keep.first, 0, width);
    const int end = std::clamp(keep.end, first, width);
    std::fill(row, row + first, OpaqueMask);
    std::fill(row + end, row + width, OpaqueMask);
}

} // namespace

// Each band of n rows is handled the same way. Its first row is filled block by block with each
// block's leftmost pixel, then copied to the band's other rows. For height 7 and n = 3 the bands
// are rows 0-2, 3-5 and 6. The qint64 counters keep top + n and left + n from overflowing for
// large n.
void MosaicEffect(QImage& raster, int n)
{
    if (n <= 1)
        return;
    const RasterView view = writableView(raster);
    for (qint64 top = 0; top < view.height; top += n) {
        std::uint32_t* first = view.row(int(top));
        for (qint64 left = 0; left < view.width; left += n)
            std::fill(first + left, first + std::min<qint64>(left + n, view.width), first[left]);
        const int bottom = int(std::min<qint64>(top + n, view.height));
        for (int y = int(top) + 1; y < bottom; ++y)
            std::memcpy(view.row(y), first, std::size_t(view.width) * sizeof(std::uint32_t));
    }
}

// Rows go top to bottom and only the current row is written, so the row below is still unmodified
// when read. The last row stays unchanged.
PIXEL_LOOP void EmbossEffect(QImage& raster)
{
    const RasterView view = writableView(raster);
    for (int y = 0; y + 1 < view.height; ++y) {
        std::uint32_t* __restrict row = view.row(y);
        const std::uint32_t* __restrict below = view.row(y + 1);
        // The last three columns have no partner and stay unchanged.
        for (int x = 0; x + 3 < view.width; ++x) {
            const std::uint32_t c = row[x];
            const std::uint32_t inverse = ~below[x + 3];
            // This is a per-byte floor((c + inverse) / 2). The mask drops bits shifted across byte
            // borders, so no carry reaches the next channel. For bytes 0x10 and 0x21, the and is 0
            // and the xor 0x31 >> 1 gives 0x18.
            row[x] = ((c & inverse) + ((c ^ inverse) >> 1 & 0x7F7F7F7Fu)) | OpaqueMask;
        }
    }
}

// The window above/current/below computes each row's span once. above starts empty and the span
// past the last row is empty, so the first and last rows are blackened entirely.
void SpotLightEffect(QImage& raster)
{
    const RasterView view = writableView(raster);
    const EllipseRows ellipse(view.width, view.height);
    Span above;
    Span current = ellipse.span(0);
    for (int y = 0; y < view.height; ++y) {
        const Span below = ellipse.span(y + 1);
        // Kept: inside pixels whose four neighbours are all inside; the rest is outline or outside.
        const Span keep{std::max({above.first, current.first + 1, below.first}),
                        std::min({above.end, current.end - 1, below.end})};
        blackenOutside(view.row(y), view.width, keep);
        above = current;
        current = below;
    }
}
