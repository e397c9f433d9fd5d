/*
 * Resizes a picture: ResizeRaster builds the nearest-neighbour raster, and ResizePicture takes the
 * scale factors from the size actually produced and scales every shape's points by them, so the
 * shapes follow the raster. The remaining two functions compute a linked side length and the
 * failure message.
 */
#include "effects/ResizeOperations.h"

#include "image/common/ImageLimits.h"
#include "shapes/TQShapeList.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

int scaled(int value, float factor)
{
    const float product = static_cast<float>(value) * factor;
    const float limit = static_cast<float>(std::numeric_limits<int>::max());
    // Rounds to nearest with nearbyint and limits the float to plus or minus int max before
    // converting.
    return static_cast<int>(std::clamp(std::nearbyint(product), -limit, limit));
}

QPoint scaled(QPoint p, float sx, float sy)
{
    return QPoint(scaled(p.x(), sx), scaled(p.y(), sy));
}

} // namespace

QImage ResizeRaster(const QImage& Raster, QSize Size)
{
    const int width = std::max(1, Size.width());
    const int height = std::max(1, Size.height());
    if (!fitsImageAllocationLimit(width, height))
        return {};
    QImage resized(width, height, QImage::Format_RGB32);
    if (resized.isNull() || Raster.isNull())
        return {};
    const qint64 sourceWidth = Raster.width();
    const qint64 sourceHeight = Raster.height();
    std::vector<int> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[size_t(x)] = int((2 * qint64(x) + 1) * sourceWidth / (2 * qint64(width)));
    for (int y = 0; y < height; ++y) {
        const int sourceY = int((2 * qint64(y) + 1) * sourceHeight / (2 * qint64(height)));
        const auto* from = reinterpret_cast<const QRgb*>(Raster.constScanLine(sourceY));
        auto* to = reinterpret_cast<QRgb*>(resized.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = from[columns[size_t(x)]];
    }
    return resized;
}

void scaleShapesForResize(TQShapeList& QShapes, float ScaleX, float ScaleY)
{
    for (int i = 0; i < QShapes.count(); ++i) {
        TQShape& shape = QShapes.at(i);
        for (QPoint& p : shape.QPoints)
            p = scaled(p, ScaleX, ScaleY);
        // A centre set apart from the shape's own follows the picture like the points.
        if (!shape.QIsCenter)
            shape.QCenter = scaled(shape.QCenter, ScaleX, ScaleY);
        // Recomputes the shape's rectangle from its moved points.
        shape.CreateRect();
    }
}

bool ResizePicture(QImage& Raster, TQShapeList& QShapes, QSize Size)
{
    QImage resized = ResizeRaster(Raster, Size);
    if (resized.isNull())
        return false;
    // The factors come from the clamped size actually made, and must be taken before Raster is
    // replaced.
    const float sx = static_cast<float>(resized.width()) / static_cast<float>(Raster.width());
    const float sy = static_cast<float>(resized.height()) / static_cast<float>(Raster.height());
    Raster = std::move(resized);
    scaleShapesForResize(QShapes, sx, sy);
    return true;
}

QString resizeFailedText(QSize Size)
{
    return QCoreApplication::translate("MessageTable", "Not enough memory for a picture of %1 x %2 pixels.")
        .arg(Size.width())
        .arg(Size.height());
}

int proportionalSide(int Typed, int From, int To)
{
    // From 0 or below would divide by zero, so the typed value is returned unchanged.
    if (From <= 0)
        return Typed;
    // Example typed 300, from 600, to 400 gives 200; typed 1, from 2, to 5 gives 2.5, which rounds
    // to 2.
    const double side = std::nearbyint(double(Typed) / double(From) * double(To));
    return static_cast<int>(
        std::clamp(side, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}
