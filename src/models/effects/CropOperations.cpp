#include "effects/CropOperations.h"

#include "effects/TQCropShape.h"
#include "shapes/CanvasPrimitives.h"
#include "shapes/FloodFill.h"
#include "shapes/ShapeMath.h"
#include "shapes/TQShapeList.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

constexpr QRgb White = 0xFFFFFFFF;

// Whites out what lies outside the ellipse inscribed in the raster. The ellipse is painted once
// into a mask, so its edge is the one the canvas draws; each mask row holds one span.
void whiteOutsideEllipse(QImage& raster)
{
    QImage mask(raster.size(), QImage::Format_Grayscale8);
    mask.fill(0xFF);
    {
        QPainter painter(&mask);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        drawBoxEllipse(painter, EdgeRect{0, 0, raster.width(), raster.height()});
    }
    const int width = raster.width();
    for (int y = 0; y < raster.height(); ++y) {
        const uchar* m = mask.constScanLine(y);
        auto* row = reinterpret_cast<QRgb*>(raster.scanLine(y));
        const uchar* first = std::find(m, m + width, 0);
        if (first == m + width) {
            std::fill(row, row + width, White);
            continue;
        }
        const int left = int(first - m);
        int right = width;
        while (right > left && m[right - 1] != 0)
            --right;
        std::fill(row, row + left, White);
        std::fill(row + right, row + width, White);
    }
}

void fillCornersWith(QImage& raster, TColor color)
{
    const QColor fill = toQColor(color);
    if (fill.rgb() == White)
        return;
    const int w = raster.width();
    const int h = raster.height();
    for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
        if (raster.pixel(corner) == White)
            floodFillSurface(raster, corner, QBrush(fill));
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
    const qsizetype rowBytes = qsizetype(area.width()) * 4;
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(cropped.scanLine(y), Raster.constScanLine(area.top() + y) + qsizetype(area.left()) * 4, rowBytes);
    if (Ellipse) {
        whiteOutsideEllipse(cropped);
        fillCornersWith(cropped, OutsideColor);
    }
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
