#include "effects/CropOperations.h"

#include "effects/TQCropShape.h"
#include "shapes/CanvasPrimitives.h"
#include "shapes/FloodFill.h"
#include "shapes/ShapeMath.h"
#include "shapes/TQShapeList.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr QRgb White = 0xFFFFFFFF;

// Pixels Left..Right-1 of a row lie inside the ellipse; Left == Right when none do.
struct EllipseRow {
    int Left = 0;
    int Right = 0;

    bool contains(int x) const { return x >= Left && x < Right; }
};

// The ellipse inscribed in a raster of the given size, painted once into a mask so its edge is
// the one the canvas draws; each mask row holds one span.
std::vector<EllipseRow> ellipseRows(QSize size)
{
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(0xFF);
    {
        QPainter painter(&mask);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        drawBoxEllipse(painter, EdgeRect{0, 0, size.width(), size.height()});
    }
    const int width = size.width();
    std::vector<EllipseRow> rows(size.height());
    for (int y = 0; y < size.height(); ++y) {
        const uchar* m = mask.constScanLine(y);
        const auto* first = static_cast<const uchar*>(std::memchr(m, 0, width));
        if (first == nullptr)
            continue;
        const auto* last = static_cast<const uchar*>(memrchr(m, 0, width));
        const int left = int(first - m);
        const int right = int(last - m) + 1;
        rows[y] = {left, right};
    }
    return rows;
}

// Copies the inside of each row from the source and sets the outside to one colour.
void copyInsideFillOutside(const QImage& source, QPoint origin, QImage& cropped, const std::vector<EllipseRow>& rows,
                           QRgb outside)
{
    const int width = cropped.width();
    for (int y = 0; y < cropped.height(); ++y) {
        const EllipseRow span = rows[y];
        auto* row = reinterpret_cast<QRgb*>(cropped.scanLine(y));
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(origin.y() + y)) + origin.x();
        std::fill(row, row + span.Left, outside);
        std::copy(from + span.Left, from + span.Right, row + span.Left);
        std::fill(row + std::max(span.Left, span.Right), row + width, outside);
    }
}

// True when every outside pixel joins a corner through outside pixels: the corners lie outside
// and the rows whose first or last pixel is inside are one run on each side. Then filling from
// the corners reaches the whole outside, whatever the picture holds.
bool outsideJoinsTheCorners(const std::vector<EllipseRow>& rows, int width)
{
    const auto sideJoins = [&rows](int x) {
        const auto inside = [x](const EllipseRow& row) { return row.contains(x); };
        const auto first = std::find_if(rows.begin(), rows.end(), inside);
        const auto afterRun = std::find_if_not(first, rows.end(), inside);
        return !inside(rows.front()) && !inside(rows.back()) && std::none_of(afterRun, rows.end(), inside);
    };
    return sideJoins(0) && sideJoins(width - 1);
}

// Fills the white pixels joined to the seed by their edges with `colour`; the fill is never
// white itself, so no pixel is visited twice.
void fillWhiteFrom(QImage& raster, QPoint seed, QRgb colour)
{
    const int width = raster.width();
    std::vector<QPoint> stack{seed};
    const auto pushWhiteRuns = [&](int y, int left, int right) {
        const auto* row = reinterpret_cast<const QRgb*>(raster.constScanLine(y));
        for (int x = left; x <= right; ++x) {
            if (row[x] != White)
                continue;
            stack.emplace_back(x, y);
            while (x <= right && row[x] == White)
                ++x;
        }
    };
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        auto* row = reinterpret_cast<QRgb*>(raster.scanLine(p.y()));
        if (row[p.x()] != White)
            continue;
        int left = p.x();
        while (left > 0 && row[left - 1] == White)
            --left;
        int right = p.x();
        while (right < width - 1 && row[right + 1] == White)
            ++right;
        std::fill(row + left, row + right + 1, colour);
        if (p.y() > 0)
            pushWhiteRuns(p.y() - 1, left, right);
        if (p.y() < raster.height() - 1)
            pushWhiteRuns(p.y() + 1, left, right);
    }
}

// The outside already has the colour; the picture's white pixels that touch it take it too,
// as a fill from the corners over a white outside would have given them.
void fillWhitesTouchingOutside(QImage& raster, const std::vector<EllipseRow>& rows, QRgb colour)
{
    const int width = raster.width();
    const int height = raster.height();
    const auto seedIfWhite = [&](int x, int y) {
        if (reinterpret_cast<const QRgb*>(raster.constScanLine(y))[x] == White)
            fillWhiteFrom(raster, QPoint(x, y), colour);
    };
    for (int y = 0; y < height; ++y) {
        const EllipseRow span = rows[y];
        if (span.Left >= span.Right)
            continue;
        if (span.Left > 0)
            seedIfWhite(span.Left, y);
        if (span.Right < width)
            seedIfWhite(span.Right - 1, y);
        for (int n : {y - 1, y + 1}) {
            if (n < 0 || n >= height)
                continue;
            const EllipseRow next = rows[n];
            const bool nextEmpty = next.Left >= next.Right;
            const int leftEnd = nextEmpty ? span.Right : std::min(span.Right, next.Left);
            for (int x = span.Left; x < leftEnd; ++x)
                seedIfWhite(x, y);
            if (!nextEmpty)
                for (int x = std::max(span.Left, next.Right); x < span.Right; ++x)
                    seedIfWhite(x, y);
        }
    }
}

void fillCornersWith(QImage& raster, const QColor& fill)
{
    const int w = raster.width();
    const int h = raster.height();
    for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
        if (raster.pixel(corner) == White)
            floodFillSurface(raster, corner, QBrush(fill));
    }
}

// The outside is white, then filled with the outside colour from each white corner. Where the
// outside is known to join the corners this is done in one pass instead of a flood fill.
void cropToEllipse(const QImage& source, QPoint origin, QImage& cropped, TColor outsideColor)
{
    const std::vector<EllipseRow> rows = ellipseRows(cropped.size());
    const QColor fill = toQColor(outsideColor);
    if (fill.rgb() == White) {
        copyInsideFillOutside(source, origin, cropped, rows, White);
    } else if (outsideJoinsTheCorners(rows, cropped.width())) {
        copyInsideFillOutside(source, origin, cropped, rows, fill.rgb());
        fillWhitesTouchingOutside(cropped, rows, fill.rgb());
    } else {
        copyInsideFillOutside(source, origin, cropped, rows, White);
        fillCornersWith(cropped, fill);
    }
}

} // namespace

QRect cropRegion(const TQCropShape& Frame, QSize Picture)
{
    const EdgeRect outer = Frame.GetFrameRect();
    const int left = std::max(0, outer.Left);
    const int top = std::max(0, outer.Top);
    const int right = std::min(Picture.width(), outer.Right);
    const int bottom = std::min(Picture.height(), outer.Bottom);
    if (right <= left || bottom <= top)
        return {};
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void RemoveRedEyes(QImage& Raster, const QRect& Region)
{
    const QRect area = Region.intersected(Raster.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(Raster.scanLine(y));
        // Branch-free, so the loop vectorises: the mask selects the pixels whose red goes.
        for (int x = area.left(); x <= area.right(); ++x) {
            const quint32 pixel = row[x];
            const quint32 red = (pixel >> 16) & 0xFF;
            const quint32 blueGreen = ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
            const quint32 mask = 0u - quint32(10 * red > 11 * blueGreen);
            row[x] = (pixel & ~(mask & 0xFF0000u)) | (((blueGreen >> 1) << 16) & mask);
        }
    }
}

QImage CropRaster(const QImage& Raster, const QRect& Region, bool Ellipse, TColor OutsideColor)
{
    const QRect area = Region.intersected(Raster.rect());
    QImage cropped(area.size(), QImage::Format_RGB32);
    if (cropped.isNull())
        return cropped;
    if (Ellipse) {
        cropToEllipse(Raster, area.topLeft(), cropped, OutsideColor);
        return cropped;
    }
    const qsizetype rowBytes = qsizetype(area.width()) * 4;
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(cropped.scanLine(y), Raster.constScanLine(area.top() + y) + qsizetype(area.left()) * 4, rowBytes);
    return cropped;
}

void moveShapesForCrop(TQShapeList& QShapes, QPoint Origin)
{
    for (int i = 0; i < QShapes.count(); ++i) {
        TQShape& shape = QShapes.at(i);
        shape.Move(-Origin.x(), -Origin.y());
        // A centre set apart from the shape's own stays on the same content, like the points.
        if (!shape.QIsCenter)
            shape.QCenter =
                QPoint(saturatedAdd(shape.QCenter.x(), -Origin.x()), saturatedAdd(shape.QCenter.y(), -Origin.y()));
    }
}

bool CropPicture(QImage& Raster, TQShapeList& QShapes, const QRect& Region, bool Ellipse, TColor OutsideColor)
{
    const QRect area = Region.intersected(Raster.rect());
    if (area.isEmpty())
        return false;
    QImage cropped = CropRaster(Raster, area, Ellipse, OutsideColor);
    if (cropped.isNull())
        return false;
    Raster = std::move(cropped);
    moveShapesForCrop(QShapes, area.topLeft());
    return true;
}
