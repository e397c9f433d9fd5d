/*
 * Finds JPEG pictures inside arbitrary bytes by searching for the three-byte JPEG start sequence
 * and measuring each candidate with readJpegSize. Up to 64 candidates whose raster fits
 * maxRasterBytes are kept. largestEmbeddedJpeg then tries full decodes from the most pixels down
 * and returns the first that succeeds.
 */
#include "image/io/EmbeddedJpegScan.h"

#include "image/io/JpegReader.h"

#include <QBuffer>

#include <algorithm>
#include <vector>

namespace {

struct Candidate {
    qsizetype offset = 0;
    qint64 pixels = 0;
};

// Enough starts to find a camera's preview, thumbnail and full-size JPEG among stray marker bytes.
constexpr int kMaxCandidates = 64;

QByteArray bytesFrom(const QByteArray& file, qsizetype offset)
{
    // A view into the file's bytes without a copy; it stays valid only while file lives.
    return QByteArray::fromRawData(file.constData() + offset, file.size() - offset);
}

std::vector<Candidate> jpegStarts(const QByteArray& file, qint64 maxRasterBytes)
{
    static const QByteArray kStart("\xFF\xD8\xFF", 3);
    std::vector<Candidate> found;
    for (qsizetype at = file.indexOf(kStart); at >= 0 && int(found.size()) < kMaxCandidates;
         at = file.indexOf(kStart, at + 3)) {
        QByteArray tail = bytesFrom(file, at);
        QBuffer device(&tail);
        device.open(QIODevice::ReadOnly);
        const QSize size = readJpegSize(device);
        const qint64 pixels = qint64(size.width()) * size.height();
        // Only positive sizes whose 4-byte-per-pixel raster fits the limit are kept.
        if (pixels > 0 && pixels * 4 <= maxRasterBytes)
            found.push_back({at, pixels});
    }
    return found;
}

} // namespace

QImage largestEmbeddedJpeg(const QByteArray& file, qint64 maxRasterBytes)
{
    std::vector<Candidate> candidates = jpegStarts(file, maxRasterBytes);
    // The sort is stable, so among candidates of equal size the earliest in the file is tried
    // first.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.pixels > b.pixels; });
    for (const Candidate& candidate : candidates) {
        QImage decoded;
        if (readJpegData(reinterpret_cast<const uchar*>(file.constData() + candidate.offset),
                         file.size() - candidate.offset, decoded, nullptr, maxRasterBytes))
            return decoded;
    }
    return {};
}
