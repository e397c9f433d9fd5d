/*
 * Finds the 4-connected region of pixels exactly matching the seed's colour as horizontal spans,
 * then fills those spans with a brush. Each point popped from a stack grows left and right into a
 * span, is marked in a one-bit-per-pixel visited map, and queues run starts in the rows above and
 * below.
 */
#include "shapes/FloodFill.h"

#include <QImage>
#include <QPainter>

namespace {

class VisitedMap {
public:
    explicit VisitedMap(const QImage& image)
        : m_width(image.width())
        , m_bits((static_cast<size_t>(image.width()) * image.height() + 63) / 64, 0)
    {
    }
    bool test(int x, int y) const
    {
        const size_t i = index(x, y);
        return (m_bits[i / 64] >> (i % 64)) & 1u;
    }
    void set(int x, int y)
    {
        const size_t i = index(x, y);
        m_bits[i / 64] |= quint64(1) << (i % 64);
    }

private:
    size_t index(int x, int y) const
    {
        return static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
    }
    int m_width;
    std::vector<quint64> m_bits;
};

const QRgb* row(const QImage& image, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

// Pushes the start of every unvisited run of the target colour in row y between left and right.
void pushRuns(const QImage& image, const VisitedMap& visited, int y, int left, int right, QRgb target,
              std::vector<QPoint>& stack)
{
    const QRgb* pixels = row(image, y);
    int x = left;
    while (x <= right) {
        // Only a run's first unvisited pixel is pushed; the inner loop then skips the whole run,
        // so one run yields one stack entry.
        if (pixels[x] == target && !visited.test(x, y)) {
            stack.emplace_back(x, y);
            while (x <= right && pixels[x] == target)
                ++x;
        } else {
            ++x;
        }
    }
}

std::vector<FillSpan> spansOf32BitImage(const QImage& image, QPoint seed)
{
    std::vector<FillSpan> spans;
    const QRgb target = row(image, seed.y())[seed.x()];
    VisitedMap visited(image);
    std::vector<QPoint> stack{seed};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        const QRgb* pixels = row(image, p.y());
        // A point can be pushed more than once before its row is filled, so stale entries are
        // skipped here.
        if (visited.test(p.x(), p.y()) || pixels[p.x()] != target)
            continue;
        int left = p.x();
        while (left > 0 && pixels[left - 1] == target)
            --left;
        int right = p.x();
        while (right < image.width() - 1 && pixels[right + 1] == target)
            ++right;
        for (int x = left; x <= right; ++x)
            visited.set(x, p.y());
        // Spans hold inclusive ends, so Left 3 and Right 7 cover five pixels.
        spans.push_back({p.y(), left, right});
        if (p.y() > 0)
            pushRuns(image, visited, p.y() - 1, left, right, target, stack);
        if (p.y() < image.height() - 1)
            pushRuns(image, visited, p.y() + 1, left, right, target, stack);
    }
    return spans;
}

} // namespace

std::vector<FillSpan> surfaceFillSpans(const QImage& image, QPoint seed)
{
    if (!image.rect().contains(seed))
        return {};
    // The comparison reads 32-bit pixels, so other depths are searched in an RGB32 copy whose
    // spans keep the same coordinates.
    if (image.depth() != 32)
        return spansOf32BitImage(image.convertToFormat(QImage::Format_RGB32), seed);
    return spansOf32BitImage(image, seed);
}

void paintFillSpans(QPainter& painter, const std::vector<FillSpan>& spans, const QBrush& brush)
{
    painter.save();
    painter.resetTransform();
    // Resetting the transform and brush origin places spans on image pixels and keeps patterned
    // brushes aligned to the image.
    painter.setBrushOrigin(0, 0);
    for (const FillSpan& span : spans)
        painter.fillRect(QRect(span.Left, span.Y, span.Right - span.Left + 1, 1), brush);
    painter.restore();
}

void floodFillSurface(QImage& image, QPoint seed, const QBrush& brush)
{
    const std::vector<FillSpan> spans = surfaceFillSpans(image, seed);
    QPainter painter(&image);
    paintFillSpans(painter, spans, brush);
}
