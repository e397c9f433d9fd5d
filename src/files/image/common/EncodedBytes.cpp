/*
 * Reads a picture file whole into memory for decoders that need it, with a byte limit derived from
 * the raster limit. Devices of known size are refused up front when too long. Every device is read
 * in chunks of at most 1 MiB, so an endless pipe stops just past the limit.
 */
#include "image/common/EncodedBytes.h"

#include "image/common/FailureReason.h"

#include <algorithm>

namespace {

constexpr qint64 kChunkBytes = qint64(1) << 20;
// Headers and metadata of a tiny picture still need room.
constexpr qint64 kSmallestLimit = qint64(1) << 20;

bool tooLarge(QString* reason)
{
    return failWith(reason, "File is too large for the image size allowed");
}

} // namespace

qint64 encodedBytesLimit(qint64 maxRasterBytes)
{
    // A raster limit of 200000 bytes still allows 1 MiB of file.
    return std::max(maxRasterBytes, kSmallestLimit);
}

bool readEncodedBytes(QIODevice& device, qint64 maxBytes, QByteArray& bytes, QString* reason)
{
    QByteArray read;
    // A random-access device tells its length, so an oversized file is refused before any read and
    // the buffer is reserved once.
    if (!device.isSequential()) {
        const qint64 left = device.size() - device.pos();
        if (left > maxBytes)
            return tooLarge(reason);
        read.reserve(qsizetype(std::max<qint64>(left, 0)));
    }
    while (true) {
        // One byte beyond the allowance is requested so that going over shows. With maxBytes 10
        // and 10 bytes read, `want` is 1, and if that byte arrives the size becomes 11 and the
        // read fails.
        const qint64 want = std::min(kChunkBytes, maxBytes - read.size() + 1);
        const qsizetype start = read.size();
        read.resize(start + qsizetype(want));
        const qint64 got = device.read(read.data() + start, want);
        if (got < 0)
            return failWith(reason,
                            device.errorString().isEmpty() ? QStringLiteral("File could not be read")
                                                           : device.errorString());
        read.resize(start + qsizetype(got));
        if (read.size() > maxBytes)
            return tooLarge(reason);
        // A read of 0 bytes is the end of the device.
        if (got == 0)
            break;
    }
    bytes = std::move(read);
    return true;
}
