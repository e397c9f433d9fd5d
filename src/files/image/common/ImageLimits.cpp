/*
 * Sets the budget for decoded rasters from physical memory and checks declared picture sizes
 * against it before anything is allocated. checkRasterSize is the gate allocateRaster passes
 * through. bytesLeft and canExpandTo tie a declared size to the bytes a file actually holds. All
 * size arithmetic is arranged so 64-bit products cannot overflow.
 */
#include "image/common/ImageLimits.h"

#include "image/common/FailureReason.h"
#include "memory/LargeFrameAllocator.h"

#include <QtNumeric>

#include <algorithm>
#include <limits>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

constexpr qint64 kMinimumLimit = qint64(1) << 30;
constexpr qint64 kBytesPerPixel = 4;

qint64 physicalMemory()
{
#if defined(Q_OS_UNIX) && defined(_SC_PHYS_PAGES)
    // On a platform without these queries, or when they fail, the result is 0 and the limit falls
    // back to 1 GiB.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return qint64(pages) * pageSize;
#endif
    return 0;
}

} // namespace

qint64 imageAllocationLimit()
{
    // Computed once per process; a 16 GiB machine gets 8 GiB.
    static const qint64 limit = std::max(kMinimumLimit, physicalMemory() / 2);
    return limit;
}

bool fitsImageAllocationLimit(qint64 width, qint64 height, qint64 limitBytes)
{
    // Dividing the limit avoids multiplying width by height. With 1 GiB, 268435456 pixels are
    // allowed, so at 16384 rows the width may be 16384 at most.
    return width > 0 && height > 0 && width <= limitBytes / kBytesPerPixel / height;
}

QString tooLargeReason(qint64 width, qint64 height, qint64 limitBytes)
{
    constexpr qint64 mb = 1024 * 1024;
    // Integer division rounds the limit down to whole megabytes.
    return QStringLiteral("Image of %1 x %2 pixels needs more than the %3 MB allowed")
        .arg(width)
        .arg(height)
        .arg(limitBytes / mb);
}

bool checkRasterSize(qint64 width, qint64 height, qint64 limitBytes, QString* reason)
{
    if (width <= 0 || height <= 0)
        return failWith(reason, "Image has no pixels");
    if (!fitsImageAllocationLimit(width, height, limitBytes))
        return failWith(reason, tooLargeReason(width, height, limitBytes));
    return true;
}

bool allocateRaster(qint64 width, qint64 height, qint64 limitBytes, QImage& raster, QString* reason)
{
    if (!checkRasterSize(width, height, limitBytes, reason))
        return false;
    raster = QImage(int(width), int(height), QImage::Format_RGB32);
    // A null QImage means its memory could not be had.
    if (raster.isNull())
        return failWith(reason, "Not enough memory for the image");
    adviseHugePages(raster.bits(), raster.sizeInBytes());
    return true;
}

qint64 bytesLeft(const QIODevice& device)
{
    if (device.isSequential())
        return std::numeric_limits<qint64>::max();
    // A position past the end gives 0 rather than a negative count.
    return std::max<qint64>(0, device.size() - device.pos());
}

bool canExpandTo(qint64 storedBytes, qint64 maxRatio, qint64 rowBytes, qint64 rows)
{
    qint64 expanded = 0;
    // No file holds 2^63 bytes, nor expands to them.
    if (qMulOverflow(rowBytes, rows, &expanded))
        return false;
    // Dividing the expanded size avoids multiplying storedBytes. 1000 rows of 4000 bytes at ratio
    // 1000 need 4000 stored bytes, so a 3000-byte file is refused.
    return expanded / maxRatio <= storedBytes;
}
