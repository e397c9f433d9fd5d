/*
 * Writes a 24-bit bottom-up BMP: a 14-byte file header and a 40-byte info header built from
 * little-endian fields, then the rows from last to first. The rows are converted from RGB32 to BGR
 * in a reusable block buffer and written a block at a time. bmpFileSize computes the same byte
 * count from the same row stride.
 */
#include "image/io/BmpWriter.h"

#include "image/io/RowPixels.h"
#include "save/AtomicSave.h"

#include <QtEndian>

#include <algorithm>
#include <vector>

namespace {

constexpr qint64 kFileHeaderSize = 14;
constexpr qint64 kInfoHeaderSize = 40;
// Qt's BMP writer stores 72 dpi when a picture names no resolution.
constexpr int kDefaultDotsPerMeter = 2834;
// Rows are converted and written in blocks of about this many bytes.
constexpr qint64 kBlockBytes = 1 << 18;

qint64 rowBytes(const QImage& picture)
{
    // Each row of 3-byte pixels is padded to a multiple of 4 bytes. Width 5 takes 15 bytes,
    // rounded up to 16: (120+31)/32*4.
    return (qint64(picture.width()) * 24 + 31) / 32 * 4;
}

QPoint resolutionOf(const QImage& image)
{
    // A resolution of 0 counts as none and is replaced by the default.
    const auto dots = [](int value) { return value != 0 ? value : kDefaultDotsPerMeter; };
    return QPoint(dots(image.dotsPerMeterX()), dots(image.dotsPerMeterY()));
}

bool writeHeaders(QIODevice& device, const QImage& image, QPoint dotsPerMeter)
{
    const qint64 pixelBytes = rowBytes(image) * image.height();
    // The fields after the two magic bytes, in file order: file size, reserved, pixel offset 54;
    // then info header size 40, width, height (positive, meaning bottom-up), planes 1 and bit
    // count 24 packed in one word, no compression, pixel bytes, resolution and zero palette
    // counts.
    const quint32 fields[] = {quint32(kFileHeaderSize + kInfoHeaderSize + pixelBytes),
                              0,
                              quint32(kFileHeaderSize + kInfoHeaderSize),
                              quint32(kInfoHeaderSize),
                              quint32(image.width()),
                              quint32(image.height()),
                              1 | (24u << 16),
                              0,
                              quint32(pixelBytes),
                              quint32(dotsPerMeter.x()),
                              quint32(dotsPerMeter.y()),
                              0,
                              0};
    // 2 + 13 * 4 = 54 bytes, matching the pixel offset written in the header.
    uchar bytes[2 + sizeof fields] = {'B', 'M'};
    for (size_t i = 0; i < std::size(fields); ++i)
        qToLittleEndian(fields[i], bytes + 2 + 4 * i);
    return writeAll(device, reinterpret_cast<const char*>(bytes), sizeof bytes);
}

} // namespace

// Must stay in step with the headers and row stride that writeBmp uses.
qint64 bmpFileSize(const QImage& picture)
{
    return kFileHeaderSize + kInfoHeaderSize + rowBytes(picture) * picture.height();
}

bool writeBmp(const QImage& picture, QIODevice& device, std::optional<QPoint> dotsPerMeter)
{
    if (picture.isNull())
        return false;
    // Other formats reach 24 bits as Qt's writer takes them: through RGB888, alpha dropped.
    const QImage image = picture.format() == QImage::Format_RGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB888).convertToFormat(QImage::Format_RGB32);
    if (!writeHeaders(device, image, dotsPerMeter.value_or(resolutionOf(picture))))
        return false;
    // Converted while the block is still in the cache; the padding bytes stay zero.
    const int width = image.width();
    const qint64 stride = rowBytes(image);
    // At least one row goes in each block, so very wide pictures still make progress. A 4000-pixel
    // row is 12000 bytes, giving 21 rows per 262144-byte block.
    const qint64 rowsPerBlock = std::max<qint64>(1, kBlockBytes / stride);
    std::vector<uchar> block(size_t(rowsPerBlock * stride), 0);
    // y walks from the bottom scanline up, the order bottom-up BMPs store. The inner loop
    // decrements y, and the last block is shorter when the height is not a multiple of
    // rowsPerBlock.
    for (int y = image.height() - 1; y >= 0;) {
        const qint64 rows = std::min<qint64>(rowsPerBlock, y + 1);
        for (qint64 i = 0; i < rows; ++i, --y)
            unpackBgr(reinterpret_cast<const QRgb*>(image.constScanLine(y)), block.data() + i * stride, width);
        if (!writeAll(device, reinterpret_cast<const char*>(block.data()), rows * stride))
            return false;
    }
    return true;
}
