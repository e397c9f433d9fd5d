/*
 * Turns a picture into 8-bit palette indices with the palette and size a GIF writer needs. index
 * converts to opaque RGB32 and tries an exact palette of at most 256 colours, falling back to
 * libimagequant with dithering. indexForGif wraps that, turning allocation failures into a false
 * result and leaving `indexed` empty on any failure.
 */
#include "image/io/IndexedPicture.h"

#include <QHash>

#include <libimagequant.h>

#include <memory>

namespace {

constexpr int kMaxPaletteSize = 256;

// Collects the colours of a simple picture; false as soon as there are more than a palette holds.
bool indexExactly(const QImage& rgb32, IndexedPicture& picture)
{
    QHash<QRgb, int> paletteIndex;
    picture.indices.resize(size_t(rgb32.width()) * size_t(rgb32.height()));
    // Indices are written in row order with no padding, width × height in all.
    std::uint8_t* out = picture.indices.data();
    for (int y = 0; y < rgb32.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        for (int x = 0; x < rgb32.width(); ++x) {
            const QRgb color = row[x] | 0xFF000000u;
            auto slot = paletteIndex.constFind(color);
            if (slot == paletteIndex.constEnd()) {
                // The 257th distinct colour ends the exact pass.
                if (paletteIndex.size() == kMaxPaletteSize)
                    return false;
                slot = paletteIndex.insert(color, int(picture.palette.size()));
                picture.palette.push_back(color);
            }
            *out++ = std::uint8_t(slot.value());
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
    // A failed conversion, for example for lack of memory, gives a null image.
    if (rgba.isNull())
        return false;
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
    liq_set_dithering_level(result.get(), 1.0f);
    picture.indices.resize(size_t(rgba.width()) * size_t(rgba.height()));
    if (liq_write_remapped_image(result.get(), image.get(), picture.indices.data(), picture.indices.size()) != LIQ_OK)
        return false;
    const liq_palette* palette = liq_get_palette(result.get());
    for (unsigned i = 0; i < palette->count; ++i)
        picture.palette.push_back(qRgb(palette->entries[i].r, palette->entries[i].g, palette->entries[i].b));
    return true;
}

bool index(const QImage& picture, IndexedPicture& indexed)
{
    const QImage rgb32 = picture.convertToFormat(QImage::Format_RGB32);
    if (rgb32.isNull())
        return false;
    indexed = IndexedPicture();
    indexed.width = rgb32.width();
    indexed.height = rgb32.height();
    if (indexExactly(rgb32, indexed))
        return true;
    // The exact pass filled part of the palette before giving up; quantize only appends, so the
    // palette is cleared first, while the indices are resized and overwritten there.
    indexed.palette.clear();
    return quantize(rgb32, indexed);
}

} // namespace

bool indexForGif(const QImage& picture, IndexedPicture& indexed)
{
    if (picture.isNull())
        return false;
    // The vectors and the hash can throw std::bad_alloc for a huge picture; that counts as a plain
    // failure.
    try {
        if (index(picture, indexed))
            return true;
    } catch (const std::bad_alloc&) {
    }
    // Reset so a failed call leaves no partial indices or palette behind.
    indexed = IndexedPicture();
    return false;
}
