#include "image/ConvertedView.h"

#include "image/color/ColorTransforms.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// A profile's bytes are usually the very same shared array from paint to paint.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    return a.constData() == b.constData() || a == b;
}

// Filled, so that pixels a scaling leaves out at the edges are the same from paint to paint.
QImage deviceBuffer(QRect covered, qreal ratio)
{
    QImage buffer((QSizeF(covered.size()) * ratio).toSize(), QImage::Format_RGB32);
    buffer.fill(0);
    return buffer;
}

void copyPixels(const QImage& from, QImage& to, QRect area)
{
    const size_t bytes = size_t(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(to.scanLine(y) + qsizetype(area.left()) * 4, from.constScanLine(y) + qsizetype(area.left()) * 4,
                    bytes);
}

// The columns [first, last] where two rows differ; first > last when they are equal.
std::pair<int, int> differingColumns(const QRgb* a, const QRgb* b, int width)
{
    if (std::memcmp(a, b, size_t(width) * 4) == 0)
        return {width, -1};
    int first = 0;
    while (a[first] == b[first])
        ++first;
    int last = width - 1;
    while (a[last] == b[last])
        --last;
    return {first, last};
}

} // namespace

bool ConvertedView::Showing::operator==(const Showing& other) const
{
    return target == other.target && ratio == other.ratio && sameBytes(pictureProfile, other.pictureProfile)
        && sameBytes(displayProfile, other.displayProfile);
}

const QImage& ConvertedView::update(const Compose& paint, qint64 pictureKey, const Showing& showing, QRect covered,
                                    QRect area)
{
    if (shown_.isNull() || !(showing == showing_))
        startAgain(showing, covered);
    else if (covered != covered_)
        moveTo(covered);
    if (pictureKey != pictureKey_) {
        pictureKey_ = pictureKey;
        current_ = QRegion();
    }
    const QRegion missing = QRegion(deviceRect(area & covered_)) - current_;
    if (!missing.isEmpty()) {
        // Whole rows: a band composed across the full width has the pixels of the whole view
        // composed at once, which a narrower one does not.
        const QRect bounds = missing.boundingRect();
        const QRect rows(0, bounds.top(), shown_.width(), bounds.height());
        compose(paint, rows);
        convertChangedRows(rows);
        current_ += rows;
    }
    return shown_;
}

void ConvertedView::clear()
{
    *this = ConvertedView();
}

void ConvertedView::startAgain(const Showing& showing, QRect covered)
{
    showing_ = showing;
    covered_ = covered;
    current_ = QRegion();
    converted_ = QRegion();
    scaled_ = deviceBuffer(covered, showing.ratio);
    shown_ = deviceBuffer(covered, showing.ratio);
    shown_.setDevicePixelRatio(showing.ratio);
}

// The control scrolled or took another size: what stays in sight keeps its conversion.
void ConvertedView::moveTo(QRect covered)
{
    const QPointF moved = QPointF(covered_.topLeft() - covered.topLeft()) * showing_.ratio;
    const QPoint shift(qRound(moved.x()), qRound(moved.y()));
    QImage scaled = deviceBuffer(covered, showing_.ratio);
    QImage shown = deviceBuffer(covered, showing_.ratio);
    const QRect kept = scaled_.rect().translated(shift) & scaled.rect();
    const size_t bytes = size_t(kept.width()) * 4;
    for (int y = kept.top(); y <= kept.bottom(); ++y) {
        const qsizetype from = qsizetype(kept.left() - shift.x()) * 4;
        const qsizetype to = qsizetype(kept.left()) * 4;
        std::memcpy(scaled.scanLine(y) + to, scaled_.constScanLine(y - shift.y()) + from, bytes);
        std::memcpy(shown.scanLine(y) + to, shown_.constScanLine(y - shift.y()) + from, bytes);
    }
    converted_ = converted_.translated(shift) & kept;
    // Composed again all the same: a band's pixels depend on where its rows start.
    current_ = QRegion();
    covered_ = covered;
    scaled_ = std::move(scaled);
    shown_ = std::move(shown);
    shown_.setDevicePixelRatio(showing_.ratio);
}

QRect ConvertedView::deviceRect(QRect area) const
{
    const QRectF device(QPointF(area.topLeft() - covered_.topLeft()) * showing_.ratio,
                        QSizeF(area.size()) * showing_.ratio);
    return device.toAlignedRect() & shown_.rect();
}

void ConvertedView::compose(const Compose& paint, QRect rows)
{
    if (scratch_.size() != scaled_.size()) {
        scratch_ = QImage(scaled_.size(), QImage::Format_RGB32);
        scratch_.fill(0);
    }
    paint(scratch_, covered_.topLeft(), rows);
}

// Rows whose composed pixels are the ones converted last keep their conversion; the others are
// converted in runs of consecutive rows, each as wide as its changes. A row joins the run before
// it while that costs at most as many pixels again as changed, so a scroll's corner does not
// make its two strips one rectangle.
void ConvertedView::convertChangedRows(QRect rows)
{
    const bool allConverted = (QRegion(rows) - converted_).isEmpty();
    QRect run;
    qint64 changedInRun = 0;
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        auto [first, last] = differingColumns(reinterpret_cast<const QRgb*>(scratch_.constScanLine(y)),
                                              reinterpret_cast<const QRgb*>(scaled_.constScanLine(y)), rows.width());
        if (!allConverted) {
            const QRect unconverted = (QRegion(QRect(0, y, rows.width(), 1)) - converted_).boundingRect();
            if (!unconverted.isEmpty()) {
                first = std::min(first, unconverted.left());
                last = std::max(last, unconverted.right());
            }
        }
        if (first > last) {
            convertRun(run);
            run = QRect();
            continue;
        }
        const QRect changed(first, y, last - first + 1, 1);
        const QRect joined = run.isNull() ? changed : run.united(changed);
        const qint64 changedPixels = changedInRun + changed.width();
        if (qint64(joined.width()) * joined.height() <= 2 * changedPixels) {
            run = joined;
            changedInRun = changedPixels;
        } else {
            convertRun(run);
            run = changed;
            changedInRun = changed.width();
        }
    }
    convertRun(run);
    converted_ += rows;
}

void ConvertedView::convertRun(QRect run)
{
    if (run.isEmpty())
        return;
    copyPixels(scratch_, scaled_, run);
    if (!convertForDisplay(scaled_, shown_, run, showing_.pictureProfile, showing_.displayProfile))
        copyPixels(scaled_, shown_, run);
}
