/*
 * In-place neighbourhood blurs on 32-bit rasters. BlurEffect runs n passes of blurRow over the
 * inner rows. In each pass a pixel becomes a quarter of the sum of four pixels: above (already
 * rewritten in this pass), below, right, and the freshly rewritten left. The four channels are
 * carried as 16-bit lanes in one reused sums buffer. SplitBlurEffect sets each pixel to the
 * channel average of the four pixels amount rows and columns away, with SplitIndex choosing
 * partners near the edges. Rows that do not read themselves take a faster unchecked middle loop.
 */
#include "effects/BlurEffects.h"

#include "effects/RasterView.h"

#include <cstring>
#include <vector>

namespace {

// After a lane sum is shifted right, keeps only the low byte of each 16-bit lane, dropping bits
// shifted in from the lane above.
constexpr std::uint64_t LaneMask = 0x00FF00FF00FF00FFull;

// Moves each byte of the pixel into its own 16-bit lane, so four channel sums up to 4 * 255 = 1020
// can be added without one channel carrying into the next.
inline std::uint64_t spreadLanes(std::uint32_t p)
{
    return std::uint64_t(p & 0xFF) | std::uint64_t(p >> 8 & 0xFF) << 16 | std::uint64_t(p >> 16 & 0xFF) << 32
        | std::uint64_t(p >> 24) << 48;
}

// One row of a blur pass. sums holds four 16-bit lanes per pixel; the left neighbour is a
// serial dependency, so only the lane sums and the narrowing are vector loops.
PIXEL_LOOP void blurRow(const std::uint32_t* up, const std::uint32_t* down, std::uint32_t* row, int width,
                        std::uint16_t* __restrict sums)
{
    const auto* __restrict upBytes = reinterpret_cast<const std::uint8_t*>(up);
    const auto* __restrict downBytes = reinterpret_cast<const std::uint8_t*>(down);
    auto* __restrict rowBytes = reinterpret_cast<std::uint8_t*>(row);
    // Byte indices 4 .. end - 1 cover pixels 1 .. width - 2; the first and last pixels are never
    // written. This needs width >= 3, which BlurEffect checks.
    const int end = 4 * (width - 1);
    for (int i = 4; i < end; ++i)
        sums[i] = std::uint16_t(upBytes[i] + downBytes[i] + rowBytes[i + 4]);
    std::uint64_t left = spreadLanes(row[0]);
    for (int x = 1; x < width - 1; ++x) {
        std::uint64_t lanes;
        std::memcpy(&lanes, sums + 4 * x, sizeof lanes);
        // Each lane holds at most 1020, so the shift leaves at most 255 per lane. The mask clears
        // the two bits each lane receives from its upper neighbour. left stays in a register as
        // the next pixel's left input.
        left = ((lanes + left) >> 2) & LaneMask;
        std::memcpy(sums + 4 * x, &left, sizeof left);
    }
    // Narrows the lanes back to bytes; every lane is at most 255 after the masked shift.
    for (int i = 4; i < end; ++i)
        rowBytes[i] = std::uint8_t(sums[i]);
}

// Adds bytes 0 and 2 in one word and bytes 1 and 3 in another, each in a 16-bit lane, so four
// values of 255 fit. The shift by 2 and the mask give each channel's floor average, then the pixel
// is forced opaque.
inline std::uint32_t average4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    constexpr std::uint32_t m = 0x00FF00FFu;
    const std::uint32_t low = (a & m) + (b & m) + (c & m) + (d & m);
    const std::uint32_t high = (a >> 8 & m) + (b >> 8 & m) + (c >> 8 & m) + (d >> 8 & m);
    return (low >> 2 & m) | (high >> 2 & m) << 8 | OpaqueMask;
}

// With size 10 and amount 3: before(2) = 2 and before(5) = 2. after(2) = 5 and after(8) = 10 - 8 =
// 2. With amount 10, after(0) = 9.
struct SplitIndex {
    int amount;
    int size;

    int before(int i) const { return amount <= i ? i - amount : i; }
    // Where i + amount leaves the picture the partner is size - i; for i = 0 that is outside
    // too, so the last row or column is used.
    int after(int i) const { return amount < size - i ? i + amount : (i == 0 ? size - 1 : size - i); }
};

// Checked path: every column's partners go through SplitIndex, so any range of columns is valid.
void splitBlurPixels(const RasterView& view, int y, const SplitIndex& columns, int ya, int yb, int firstX, int endX)
{
    std::uint32_t* row = view.row(y);
    const std::uint32_t* above = view.row(ya);
    const std::uint32_t* below = view.row(yb);
    for (int x = firstX; x < endX; ++x) {
        const int xl = columns.before(x);
        const int xr = columns.after(x);
        row[x] = average4(above[xl], below[xl], above[xr], below[xr]);
    }
}

// Rows that read neither themselves nor each other's output: the middle needs no index checks.
PIXEL_LOOP void splitBlurSeparateRow(const RasterView& view, int y, const SplitIndex& columns, int ya, int yb)
{
    const int amount = columns.amount;
    const int width = view.width;
    // The unchecked middle covers columns amount .. width - amount - 1. When amount >= width -
    // amount that range is empty, so the whole row takes the checked path.
    if (amount >= width - amount) {
        splitBlurPixels(view, y, columns, ya, yb, 0, width);
        return;
    }
    splitBlurPixels(view, y, columns, ya, yb, 0, amount);
    std::uint32_t* __restrict row = view.row(y);
    const std::uint32_t* __restrict above = view.row(ya);
    const std::uint32_t* __restrict below = view.row(yb);
    for (int x = amount; x < width - amount; ++x)
        row[x] = average4(above[x - amount], below[x - amount], above[x + amount], below[x + amount]);
    splitBlurPixels(view, y, columns, ya, yb, width - amount, width);
}

} // namespace

// sums is allocated once and reused by every row of every pass.
void BlurEffect(QImage& raster, int n)
{
    if (n <= 0 || raster.width() < 3 || raster.height() < 3)
        return;
    const RasterView view = writableView(raster);
    std::vector<std::uint16_t> sums(4 * std::size_t(view.width));
    for (int pass = 0; pass < n; ++pass) {
        for (int y = 1; y < view.height - 1; ++y)
            blurRow(view.row(y - 1), view.row(y + 1), view.row(y), view.width, sums.data());
    }
}

// Rows are rewritten top to bottom in place, so a row's upper partner may already hold blurred
// pixels.
void SplitBlurEffect(QImage& raster, int amount)
{
    // Negative amounts change nothing, like 0.
    if (amount <= 0)
        return;
    const RasterView view = writableView(raster);
    const SplitIndex rows{amount, view.height};
    const SplitIndex columns{amount, view.width};
    for (int y = 0; y < view.height; ++y) {
        const int ya = rows.before(y);
        const int yb = rows.after(y);
        // When a partner row is the row itself, it reads pixels it is writing, and the
        // restrict-qualified fast path does not apply.
        if (ya != y && yb != y)
            splitBlurSeparateRow(view, y, columns, ya, yb);
        else
            splitBlurPixels(view, y, columns, ya, yb, 0, view.width);
    }
}
