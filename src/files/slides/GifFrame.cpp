/*
 * Scales quantized GIF frames by nearest neighbour. centreSamples maps target coordinates to
 * source ones once per axis, and toImage and scaledPicture walk the rows through those two maps.
 * makeGifFrame refuses sides too large for a GIF and then quantizes the picture with indexForGif.
 */
#include "slides/GifFrame.h"

#include <algorithm>
#include <vector>

namespace {

// The source index under the centre of each of `count` target pixels spread over `source`.
std::vector<int> centreSamples(int count, int source)
{
    std::vector<int> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[size_t(i)] = int((2 * qint64(i) + 1) * source / (2 * qint64(count)));
    return samples;
}

} // namespace

QImage GifFrame::toImage(QSize target) const
{
    if (Picture.isNull() || target.isEmpty())
        return QImage();
    QImage image(target, QImage::Format_RGB32);
    // A raster too large to allocate comes back null and is returned as it is.
    if (image.isNull())
        return image;
    // The 256-entry table lets any index byte be looked up; an index beyond a shorter palette
    // gives black.
    std::vector<QRgb> colors(256, qRgb(0, 0, 0));
    std::copy(Picture.palette.begin(), Picture.palette.end(), colors.begin());
    const std::vector<int> columns = centreSamples(target.width(), Picture.width);
    const std::vector<int> rows = centreSamples(target.height(), Picture.height);
    for (int y = 0; y < target.height(); ++y) {
        const std::uint8_t* source = Picture.row(rows[size_t(y)]);
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < target.width(); ++x)
            out[x] = colors[source[columns[size_t(x)]]];
    }
    return image;
}

IndexedPicture GifFrame::scaledPicture(QSize target) const
{
    IndexedPicture scaled;
    if (Picture.isNull() || target.isEmpty())
        return scaled;
    scaled.width = target.width();
    scaled.height = target.height();
    scaled.palette = Picture.palette;
    // The pixel count is multiplied in size_t, so large targets do not overflow int.
    scaled.indices.resize(size_t(target.width()) * size_t(target.height()));
    const std::vector<int> columns = centreSamples(target.width(), Picture.width);
    const std::vector<int> rows = centreSamples(target.height(), Picture.height);
    std::uint8_t* out = scaled.indices.data();
    for (int y = 0; y < target.height(); ++y) {
        const std::uint8_t* source = Picture.row(rows[size_t(y)]);
        for (int x = 0; x < target.width(); ++x)
            *out++ = source[columns[size_t(x)]];
    }
    return scaled;
}

std::optional<GifFrame> makeGifFrame(const QImage& picture, std::uint16_t delay)
{
    // A side larger than a GIF can store is refused before any quantizing.
    if (picture.width() > GifEncoder::MaxSide || picture.height() > GifEncoder::MaxSide)
        return std::nullopt;
    GifFrame frame;
    if (!indexForGif(picture, frame.Picture))
        return std::nullopt;
    frame.Delay = delay;
    return frame;
}
