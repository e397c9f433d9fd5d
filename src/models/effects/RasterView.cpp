/*
 * Wraps Qt rasters as RGB32 row pointers for the effect loops and splits row work across threads.
 * Views hold raw pointers into an image, so that image must outlive the view and keep its size and
 * format meanwhile.
 */
#include "effects/RasterView.h"

#include <algorithm>
#include <thread>
#include <vector>

RasterView writableView(QImage& raster)
{
    if (raster.isNull())
        return {};
    if (raster.format() != QImage::Format_RGB32)
        raster.convertTo(QImage::Format_RGB32);
    return {raster.bits(), raster.bytesPerLine(), raster.width(), raster.height()};
}

ConstRasterView readableView(const QImage& raster, QImage& converted)
{
    if (raster.isNull())
        return {};
    if (raster.format() != QImage::Format_RGB32) {
        // The view points into converted, so the caller must keep converted alive while reading.
        converted = raster.convertToFormat(QImage::Format_RGB32);
        return {converted.constBits(), converted.bytesPerLine(), converted.width(), converted.height()};
    }
    return {raster.constBits(), raster.bytesPerLine(), raster.width(), raster.height()};
}

void reuseRaster(QImage& target, int width, int height)
{
    const bool reusable = target.width() == width && target.height() == height
        && target.format() == QImage::Format_RGB32 && target.isDetached();
    if (!reusable)
        target = QImage(width, height, QImage::Format_RGB32);
}

void forEachRowBand(int height, qint64 pixels, const std::function<void(int, int)>& band)
{
    constexpr qint64 MinPixelsPerThread = 1 << 16;
    const qint64 byWork = std::max<qint64>(1, pixels / MinPixelsPerThread);
    // Example: 1,000,000 pixels allows 15 bands by work; with 8 cores and 1000 rows that gives 8
    // bands of 125 rows.
    const int threads = int(std::min<qint64>(
        {qint64(std::max(1u, std::thread::hardware_concurrency())), byWork, qint64(std::max(1, height))}));
    if (threads <= 1) {
        band(0, height);
        return;
    }
    std::vector<std::thread> workers;
    workers.reserve(threads - 1);
    for (int i = 1; i < threads; ++i)
        workers.emplace_back(band, int(qint64(height) * i / threads), int(qint64(height) * (i + 1) / threads));
    // The calling thread runs the first band itself, then waits for every worker.
    band(0, int(qint64(height) / threads));
    for (std::thread& worker : workers)
        worker.join();
}
