#include "image/io/BmpReader.h"

#include "image/common/FailureReason.h"
#include "image/common/ImageLimits.h"
#include "image/io/BmpHeader.h"
#include "image/io/BmpRowConverter.h"
#include "image/io/BmpRunLengthDecoder.h"
#include "image/io/ChunkReader.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace {

// Rows are read in blocks of about this many bytes: small enough to be converted while still in
// the cache.
constexpr qint64 kBlockBytes = 1 << 18;

// The last row may lack its padding; nothing else may be missing.
bool holdsItsRows(const BmpHeader& header, qint64 fileSize)
{
    const qint64 lastRow = (header.width * header.bitCount + 7) / 8;
    return header.pixelOffset + header.rowBytes() * (header.height - 1) + lastRow <= fileSize;
}

// Every run-length row but the last ends in a two-byte end-of-line mark and the last in the
// end-of-bitmap mark, as every writer does it; a file shorter than that promises rows it cannot
// hold. (A delta or an early end-of-bitmap may skip rows in fewer bytes; such files are refused
// when they are this short, rather than opening a raster the file barely describes.)
bool holdsItsRunLengthRows(const BmpHeader& header, qint64 bytesLeft)
{
    constexpr qint64 kMarkBytes = 2;
    return canExpandTo(bytesLeft, 1, kMarkBytes, header.height);
}

QRgb* rasterRow(QImage& raster, const BmpHeader& header, qint64 fileRow)
{
    const qint64 line = header.topDown ? fileRow : header.height - 1 - fileRow;
    return reinterpret_cast<QRgb*>(raster.scanLine(int(line)));
}

bool readRows(QIODevice& device, const BmpHeader& header, QImage& raster, QString* reason)
{
    const BmpRowConverter converter(header);
    const qint64 rowBytes = header.rowBytes();
    const qint64 rowsPerBlock = std::max<qint64>(1, kBlockBytes / rowBytes);
    std::vector<uchar> block(size_t(rowsPerBlock * rowBytes));
    const int width = int(header.width);
    for (qint64 y = 0; y < header.height; y += rowsPerBlock) {
        const qint64 rows = std::min(rowsPerBlock, header.height - y);
        const qint64 got = device.read(reinterpret_cast<char*>(block.data()), rows * rowBytes);
        if (got < (rows - 1) * rowBytes + (header.width * header.bitCount + 7) / 8)
            return failWith(reason, "BMP file is truncated");
        for (qint64 i = 0; i < rows; ++i)
            converter.convert(block.data() + i * rowBytes, rasterRow(raster, header, y + i), width);
    }
    return true;
}

bool readRunLength(QIODevice& device, const BmpHeader& header, QImage& raster, QString* reason)
{
    const BmpRowConverter converter(header);
    ChunkReader input(device);
    return BmpRunLengthDecoder(header, converter, raster).decode(input, reason);
}

} // namespace

bool readBmp(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes, QPoint* dotsPerMeter)
{
    BmpHeader header;
    if (!BmpHeader::read(device, header, reason))
        return false;
    if (!fitsImageAllocationLimit(header.width, header.height, maxRasterBytes))
        return failWith(reason, tooLargeReason(header.width, header.height, maxRasterBytes));
    const bool holds =
        header.isRunLength() ? holdsItsRunLengthRows(header, bytesLeft(device)) : holdsItsRows(header, device.size());
    if (!holds)
        return failWith(reason, "BMP file is truncated");
    QImage raster;
    if (!allocateRaster(header.width, header.height, maxRasterBytes, raster, reason))
        return false;
    const bool read =
        header.isRunLength() ? readRunLength(device, header, raster, reason) : readRows(device, header, raster, reason);
    if (!read)
        return false;
    if (header.dotsPerMeter.x() > 0)
        raster.setDotsPerMeterX(header.dotsPerMeter.x());
    if (header.dotsPerMeter.y() > 0)
        raster.setDotsPerMeterY(header.dotsPerMeter.y());
    if (dotsPerMeter != nullptr)
        *dotsPerMeter = header.dotsPerMeter;
    bitmap = std::move(raster);
    return true;
}

bool readBmpFile(const QString& file, QImage& bitmap, QString* reason)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return failWith(reason, in.errorString());
    return readBmp(in, bitmap, reason, imageAllocationLimit());
}
