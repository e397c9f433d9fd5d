/*
 * Encodes a picture as a single-frame GIF written to a QIODevice. The picture is turned into
 * palette indices: exactly when it has at most 256 distinct opaque colours, and otherwise by
 * libimagequant with dithering. The palette becomes the global colour map, padded to a power of
 * two, and the rows are written top to bottom, not interlaced, through giflib.
 */
#include "image/io/GifWriter.h"

#include <QHash>

#include <gif_lib.h>
#include <libimagequant.h>

#include <memory>
#include <vector>

namespace {

// GIF stores widths and heights in 16 bits.
constexpr int kMaxGifSide = 65535;
constexpr int kMaxPaletteSize = 256;

struct IndexedPicture {
    std::vector<GifPixelType> indices;
    std::vector<QRgb> palette;
};

// Collects the colours of a simple picture; false as soon as there are more than a palette holds.
bool indexExactly(const QImage& rgb32, IndexedPicture& picture)
{
    QHash<QRgb, int> paletteIndex;
    picture.indices.resize(size_t(rgb32.width()) * size_t(rgb32.height()));
    GifPixelType* out = picture.indices.data();
    for (int y = 0; y < rgb32.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        for (int x = 0; x < rgb32.width(); ++x) {
            // Alpha is dropped, so colours differing only in transparency share one palette entry.
            const QRgb color = row[x] | 0xFF000000u;
            auto slot = paletteIndex.constFind(color);
            if (slot == paletteIndex.constEnd()) {
                if (paletteIndex.size() == kMaxPaletteSize)
                    return false;
                slot = paletteIndex.insert(color, int(picture.palette.size()));
                picture.palette.push_back(color);
            }
            *out++ = GifPixelType(slot.value());
        }
    }
    return true;
}

struct LiqDeleter {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

bool quantize(const QImage& rgb32, IndexedPicture& picture)
{
    const QImage rgba = rgb32.convertToFormat(QImage::Format_RGBA8888);
    std::vector<void*> rows(size_t(rgba.height()));
    for (int y = 0; y < rgba.height(); ++y)
        rows[size_t(y)] = const_cast<uchar*>(rgba.constScanLine(y));
    std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
    if (!attr)
        return false;
    std::unique_ptr<liq_image, LiqDeleter> image(
        liq_image_create_rgba_rows(attr.get(), rows.data(), rgba.width(), rgba.height(), 0));
    liq_result* rawResult = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &rawResult) != LIQ_OK)
        return false;
    std::unique_ptr<liq_result, LiqDeleter> result(rawResult);
    // Full dithering is set on the result before remapping, since it applies to the indices
    // written next.
    liq_set_dithering_level(result.get(), 1.0f);
    picture.indices.resize(size_t(rgba.width()) * size_t(rgba.height()));
    if (liq_write_remapped_image(result.get(), image.get(), picture.indices.data(), picture.indices.size()) != LIQ_OK)
        return false;
    const liq_palette* palette = liq_get_palette(result.get());
    for (unsigned i = 0; i < palette->count; ++i)
        picture.palette.push_back(qRgb(palette->entries[i].r, palette->entries[i].g, palette->entries[i].b));
    return true;
}

int writeBytes(GifFileType* gif, const GifByteType* data, int count)
{
    return int(static_cast<QIODevice*>(gif->UserData)->write(reinterpret_cast<const char*>(data), count));
}

int colorResolution(size_t colorCount)
{
    int bits = 1;
    // The smallest bit count of at least 1 whose power of two holds every colour: 5 colours give 3
    // bits, and 1 colour still gives 1 bit.
    while ((size_t(1) << bits) < colorCount)
        ++bits;
    return bits;
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

std::unique_ptr<ColorMapObject, MapDeleter> makeColorMap(const std::vector<QRgb>& palette)
{
    const int bits = colorResolution(palette.size());
    // Unused entries up to the power of two stay black.
    std::vector<GifColorType> colors(size_t(1) << bits, GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size(); ++i)
        colors[i] = GifColorType{GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                                 GifByteType(qBlue(palette[i]))};
    return std::unique_ptr<ColorMapObject, MapDeleter>(GifMakeMapObject(1 << bits, colors.data()));
}

bool encode(GifFileType* gif, const IndexedPicture& picture, int width, int height)
{
    const auto map = makeColorMap(picture.palette);
    // The whole palette is the global map of the screen descriptor; the single image covers the
    // screen from (0, 0), not interlaced, with no local map.
    if (!map || EGifPutScreenDesc(gif, width, height, map->BitsPerPixel, 0, map.get()) == GIF_ERROR
        || EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR)
        return false;
    for (int y = 0; y < height; ++y) {
        GifPixelType* row = const_cast<GifPixelType*>(picture.indices.data()) + size_t(y) * size_t(width);
        if (EGifPutLine(gif, row, width) == GIF_ERROR)
            return false;
    }
    return true;
}

bool writeIndexed(const IndexedPicture& picture, int width, int height, QIODevice& device)
{
    int error = 0;
    GifFileType* gif = EGifOpen(&device, writeBytes, &error);
    if (!gif)
        return false;
    const bool encoded = encode(gif, picture, width, height);
    // The file is closed even after a failed encode, so the giflib handle is always released; both
    // steps must succeed.
    const bool closed = EGifCloseFile(gif, &error) != GIF_ERROR;
    return encoded && closed;
}

} // namespace

bool writeGif(const QImage& image, QIODevice& device)
{
    if (image.isNull() || image.width() > kMaxGifSide || image.height() > kMaxGifSide)
        return false;
    const QImage rgb32 = image.convertToFormat(QImage::Format_RGB32);
    IndexedPicture picture;
    if (!indexExactly(rgb32, picture)) {
        // The exact pass may stop with a partial palette and indices, which quantizing must not
        // inherit.
        picture = IndexedPicture();
        if (!quantize(rgb32, picture))
            return false;
    }
    return writeIndexed(picture, rgb32.width(), rgb32.height(), device);
}
