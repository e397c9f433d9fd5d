#include "effects/TraceEffect.h"

#include "effects/RasterView.h"

#include <algorithm>
#include <optional>

namespace {

// Pairs are (p, q): the forward sweep pairs p with its right and lower neighbour, the backward
// sweep with its left and upper one.
struct Sweep {
    int width;
    int height;
    bool forward;

    int rowCount() const { return height - 1; }
    int row(int i) const { return forward ? i : height - 1 - i; }
    // The forward sweep visits x = 0 ... W - 3, the backward one x = W - 1 ... 2; each visits
    // at least its first column.
    int columnCount() const { return std::max(1, width - 2); }
    int column(int i) const { return forward ? i : width - 1 - i; }
    int step() const { return forward ? 1 : -1; }
};

class TraceIndex {
public:
    TraceIndex(const std::vector<std::uint8_t>& indices, int width)
        : m_indices(indices)
        , m_width(width)
    {
    }
    std::uint8_t at(int x, int y) const { return m_indices[std::size_t(y) * m_width + x]; }

private:
    const std::vector<std::uint8_t>& m_indices;
    int m_width;
};

// Ref is the class of q in the first differing pair, in sweep order.
std::optional<std::uint8_t> findReference(const TraceIndex& index, const Sweep& sweep)
{
    for (int i = 0; i < sweep.rowCount(); ++i) {
        const int y = sweep.row(i);
        for (int j = 0; j < sweep.columnCount(); ++j) {
            const int x = sweep.column(j);
            const std::uint8_t p = index.at(x, y);
            const int qx = x + sweep.step();
            if (qx >= 0 && qx < sweep.width && index.at(qx, y) != p)
                return index.at(qx, y);
            if (index.at(x, y + sweep.step()) != p)
                return index.at(x, y + sweep.step());
        }
    }
    return std::nullopt;
}

// Painting only blackens and never changes a class, so the order of the pairs does not matter
// once Ref is known.
void paintSweep(const RasterView& view, const TraceIndex& index, const Sweep& sweep, std::uint8_t ref)
{
    for (int i = 0; i < sweep.rowCount(); ++i) {
        const int y = sweep.row(i);
        const int qy = y + sweep.step();
        std::uint32_t* row = view.row(y);
        std::uint32_t* rowQ = view.row(qy);
        for (int j = 0; j < sweep.columnCount(); ++j) {
            const int x = sweep.column(j);
            const std::uint8_t p = index.at(x, y);
            const bool isRef = p == ref;
            const int qx = x + sweep.step();
            if (qx >= 0 && qx < sweep.width && index.at(qx, y) != p) {
                if (isRef)
                    row[qx] = OpaqueMask;
                else
                    row[x] = OpaqueMask;
            }
            if (index.at(x, qy) != p) {
                if (isRef)
                    rowQ[x] = OpaqueMask;
                else
                    row[x] = OpaqueMask;
            }
        }
    }
}

PIXEL_INLINE std::uint8_t classOf(std::uint32_t pixel)
{
    const int blue = int(pixel & 0xFF);
    const int green = int(pixel >> 8 & 0xFF);
    const int red = int(pixel >> 16 & 0xFF);
    const int high = std::max({blue, green, red});
    const int low = std::min({blue, green, red});
    if (high - low < 16)
        return std::uint8_t(216 + ((blue + green + red) * 107 >> 11));
    return std::uint8_t(36 * (red * 6 >> 8) + 6 * (green * 6 >> 8) + (blue * 6 >> 8));
}

PIXEL_LOOP void classify(const RasterView& view, std::vector<std::uint8_t>& indices)
{
    const int width = view.width;
    indices.resize(std::size_t(width) * view.height);
    for (int y = 0; y < view.height; ++y) {
        const std::uint32_t* __restrict row = view.row(y);
        std::uint8_t* __restrict out = indices.data() + std::size_t(y) * width;
        for (int x = 0; x < width; ++x)
            out[x] = classOf(row[x]);
    }
}

} // namespace

std::uint8_t traceClass(std::uint32_t pixel)
{
    return classOf(pixel);
}

void TraceEffect(QImage& raster, int amount, std::vector<std::uint8_t>& indices)
{
    if (amount <= 0 || raster.isNull())
        return;
    const RasterView view = writableView(raster);
    classify(view, indices);
    const TraceIndex index(indices, view.width);
    const Sweep forward{view.width, view.height, true};
    const Sweep backward{view.width, view.height, false};
    std::optional<std::uint8_t> ref = findReference(index, forward);
    if (!ref && amount >= 2)
        ref = findReference(index, backward);
    if (!ref)
        return;
    paintSweep(view, index, forward, *ref);
    // Every pass repeats the painting of the first two, so amounts from 2 up are alike.
    if (amount >= 2)
        paintSweep(view, index, backward, *ref);
}

void TraceEffect(QImage& raster, int amount)
{
    std::vector<std::uint8_t> indices;
    TraceEffect(raster, amount, indices);
}
