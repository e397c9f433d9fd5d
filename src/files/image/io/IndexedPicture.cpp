/*
 * Turns a QImage into an IndexedPicture for GIF output. indexForGif converts the picture to RGB32,
 * then tries indexExactly, which gives each distinct colour its own palette slot. If a 257th
 * colour appears, quantize takes over: it asks libimagequant for a palette built from a subsample
 * of pixels, then maps every pixel onto that palette with integer Floyd-Steinberg dithering
 * through a cached nearest-colour table. A thrown std::bad_alloc, or any other failure, leaves
 * `indexed` reset to an empty picture.
 */
#include "image/io/IndexedPicture.h"

#include <QHash>

#include <libimagequant.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// A GIF palette's limit; it keeps every index within one byte.
constexpr int kMaxPaletteSize = 256;

// Collects the colours of a simple picture; false as soon as there are more than a palette holds.
bool indexExactly(const QImage& rgb32, IndexedPicture& picture)
{
    QHash<QRgb, int> paletteIndex;
    picture.indices.resize(size_t(rgb32.width()) * size_t(rgb32.height()));
    std::uint8_t* out = picture.indices.data();
    for (int y = 0; y < rgb32.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        for (int x = 0; x < rgb32.width(); ++x) {
            // Forcing the alpha byte keeps every pixel of one colour on one hash key and the
            // palette opaque.
            const QRgb color = row[x] | 0xFF000000u;
            auto slot = paletteIndex.constFind(color);
            if (slot == paletteIndex.constEnd()) {
                // The 257th distinct colour ends the exact pass; the partly filled indices and
                // palette are left for index() to discard or overwrite.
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

// Lets unique_ptr release each libimagequant handle with its matching destroy call on every early
// return.
struct LiqDeleter {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// Half a megapixel chooses a palette as well as the whole picture does, at a fraction of the
// time: libimagequant sees every `step`-th pixel of every `step`-th row, read straight from the
// raster.
constexpr qint64 kPaletteSamplePixels = qint64(1) << 19;

struct SampledPicture {
    const QImage* rgb32;
    int step;
};

// libimagequant's row callback: sampled row `row` is source row row*step, sampled pixel x is
// source pixel x*step, and alpha is forced to 255.
void readSampledRow(liq_color rowOut[], int row, int width, void* user)
{
    const auto* sampled = static_cast<const SampledPicture*>(user);
    const QRgb* in = reinterpret_cast<const QRgb*>(sampled->rgb32->constScanLine(row * sampled->step));
    for (int x = 0; x < width; ++x) {
        const QRgb color = in[x * sampled->step];
        rowOut[x] = liq_color{uchar(qRed(color)), uchar(qGreen(color)), uchar(qBlue(color)), 255};
    }
}

// Smallest step whose step² thinning leaves at most 524288 pixels. For 4000x3000 (12,000,000
// pixels), step 4 leaves 750,000 and step 5 leaves 480,000, so the step is 5.
int sampleStep(const QImage& rgb32)
{
    const qint64 pixels = qint64(rgb32.width()) * rgb32.height();
    int step = 1;
    while (pixels / (qint64(step) * step) > kPaletteSamplePixels)
        ++step;
    return step;
}

bool choosePalette(const QImage& rgb32, std::vector<QRgb>& palette)
{
    SampledPicture sampled{&rgb32, sampleStep(rgb32)};
    // Ceiling division, yet the last sample stays inside: 4000 wide at step 5 gives 800 columns,
    // the last at source x 3995.
    const int width = (rgb32.width() + sampled.step - 1) / sampled.step;
    const int height = (rgb32.height() + sampled.step - 1) / sampled.step;
    std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
    if (!attr)
        return false;
    std::unique_ptr<liq_image, LiqDeleter> image(
        liq_image_create_custom(attr.get(), readSampledRow, &sampled, width, height, 0));
    liq_result* rawResult = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &rawResult) != LIQ_OK)
        return false;
    std::unique_ptr<liq_result, LiqDeleter> result(rawResult);
    const liq_palette* chosen = liq_get_palette(result.get());
    // Entries are appended, so `palette` must be empty on entry; index() clears it first.
    for (unsigned i = 0; i < chosen->count; ++i)
        palette.push_back(qRgb(chosen->entries[i].r, chosen->entries[i].g, chosen->entries[i].b));
    return !palette.empty();
}

// The palette entry nearest to a colour, looked up by its top six bits per channel; each cell
// is searched once, on first use, for the colour at its centre.
class NearestColor {
public:
    // 64³ = 262144 cells, one per 6-bit colour, all starting unsearched; the palette is held by
    // reference and must outlive this.
    explicit NearestColor(const std::vector<QRgb>& palette)
        : palette_(palette)
        , cells_(size_t(1) << 18, kUnknown)
    {
    }

    std::uint8_t operator()(int r, int g, int b)
    {
        // Example: (130, 65, 7) drops to (32, 16, 1); if that cell is new, it is searched at (130,
        // 66, 6).
        std::uint16_t& cell = cells_[size_t((r >> 2) << 12 | (g >> 2) << 6 | (b >> 2))];
        if (cell == kUnknown)
            cell = search((r & ~3) + 2, (g & ~3) + 2, (b & ~3) + 2);
        return std::uint8_t(cell);
    }

private:
    // Above any palette index, so it only marks unsearched cells.
    static constexpr std::uint16_t kUnknown = 0xFFFF;

    std::uint16_t search(int r, int g, int b) const
    {
        int best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        for (size_t i = 0; i < palette_.size(); ++i) {
            const int dr = qRed(palette_[i]) - r, dg = qGreen(palette_[i]) - g, db = qBlue(palette_[i]) - b;
            // Squared RGB distance; the strict comparison keeps the earlier entry on ties.
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = int(i);
            }
        }
        return std::uint16_t(best);
    }

    const std::vector<QRgb>& palette_;
    std::vector<std::uint16_t> cells_;
};

// Floyd-Steinberg error diffusion onto the palette, in whole numbers (errors in sixteenths).
void remapDithered(const QImage& rgb32, IndexedPicture& picture)
{
    const int width = rgb32.width();
    NearestColor nearest(picture.palette);
    // One padding pixel at each end, so the right neighbour and the below-left neighbour of edge
    // pixels land in padding, not outside.
    std::vector<int> errors(size_t(width + 2) * 3, 0);
    std::vector<int> nextErrors(size_t(width + 2) * 3, 0);
    picture.indices.resize(size_t(width) * size_t(rgb32.height()));
    for (int y = 0; y < rgb32.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        std::uint8_t* out = picture.indices.data() + size_t(y) * size_t(width);
        std::fill(nextErrors.begin(), nextErrors.end(), 0);
        for (int x = 0; x < width; ++x) {
            int* here = errors.data() + size_t(x + 1) * 3;
            int* below = nextErrors.data() + size_t(x + 1) * 3;
            // Errors are stored in sixteenths and truncated on use: a red error of 10 sends 70 to
            // the right-hand pixel, which then gains 4 red.
            const int wanted[3] = {std::clamp(qRed(in[x]) + here[0] / 16, 0, 255),
                                   std::clamp(qGreen(in[x]) + here[1] / 16, 0, 255),
                                   std::clamp(qBlue(in[x]) + here[2] / 16, 0, 255)};
            const std::uint8_t index = nearest(wanted[0], wanted[1], wanted[2]);
            out[x] = index;
            const QRgb got = picture.palette[index];
            const int error[3] = {wanted[0] - qRed(got), wanted[1] - qGreen(got), wanted[2] - qBlue(got)};
            // Weights 7, 3, 5 and 1 sum to 16, so the whole error is passed on.
            for (int c = 0; c < 3; ++c) {
                here[3 + c] += error[c] * 7;
                below[-3 + c] += error[c] * 3;
                below[c] += error[c] * 5;
                below[3 + c] += error[c];
            }
        }
        errors.swap(nextErrors);
    }
}

bool quantize(const QImage& rgb32, IndexedPicture& picture)
{
    if (!choosePalette(rgb32, picture.palette))
        return false;
    remapDithered(rgb32, picture);
    return true;
}

bool index(const QImage& picture, IndexedPicture& indexed)
{
    const QImage rgb32 = picture.convertToFormat(QImage::Format_RGB32);
    if (rgb32.isNull())
        return false;
    // A fresh picture, because indexForGif's caller may pass a used object.
    indexed = IndexedPicture();
    indexed.width = rgb32.width();
    indexed.height = rgb32.height();
    if (indexExactly(rgb32, indexed))
        return true;
    indexed.palette.clear();
    return quantize(rgb32, indexed);
}

} // namespace

bool indexForGif(const QImage& picture, IndexedPicture& indexed)
{
    if (picture.isNull())
        return false;
    // Vector and hash growth can throw std::bad_alloc; catching it keeps the result a plain false.
    try {
        if (index(picture, indexed))
            return true;
    } catch (const std::bad_alloc&) {
    }
    // Any failure leaves `indexed` empty, so isNull() holds.
    indexed = IndexedPicture();
    return false;
}
