/*
 * Effects driven by a 256-entry curve per channel: a curve is built from the amount, then applied
 * by applyCurveRows. That uses AVX-512 byte permutes when the processor has them and a scalar loop
 * otherwise, and both give the same bytes. Saturation mixes the channels, so it computes each
 * pixel directly instead. In-place variants use one view as both source and destination.
 */
#include "effects/TableEffects.h"

#include "effects/EffectMath.h"
#include "effects/RasterView.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

inline std::uint32_t applyCurve(const ChannelCurve& curve, std::uint32_t p)
{
    // The same curve serves blue, green and red; packPixel forces alpha to 0xFF.
    return packPixel(curve[p & 0xFF], curve[p >> 8 & 0xFF], curve[p >> 16 & 0xFF]);
}

void applyCurvePlain(const ChannelCurve& curve, const ConstRasterView& from, const RasterView& to)
{
    for (int y = 0; y < from.height; ++y) {
        const std::uint32_t* in = from.row(y);
        std::uint32_t* out = to.row(y);
        for (int x = 0; x < from.width; ++x)
            out[x] = applyCurve(curve, in[x]);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define HAS_BYTE_PERMUTE_LOOP 1

// The whole curve sits in four vector registers and every byte of 16 pixels is looked up by two
// byte permutes and a blend on the index's top bit; the alpha byte's lookup is overwritten.
#define BYTE_PERMUTE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))

BYTE_PERMUTE_TARGET inline __m512i lookUpBytes(__m512i bytes, const __m512i (&quarters)[4])
{
    const __m512i low = _mm512_permutex2var_epi8(quarters[0], bytes, quarters[1]);
    const __m512i high = _mm512_permutex2var_epi8(quarters[2], bytes, quarters[3]);
    // Each permute uses the low 7 bits of an index to pick one of 128 bytes, so low covers entries
    // 0 ... 127 and high covers 128 ... 255; the index's top bit chooses between them.
    const __m512i looked = _mm512_mask_blend_epi8(_mm512_movepi8_mask(bytes), low, high);
    return _mm512_or_si512(looked, _mm512_set1_epi32(int(OpaqueMask)));
}

BYTE_PERMUTE_TARGET void applyCurveByBytePermutes(const ChannelCurve& curve, const ConstRasterView& from,
                                                  const RasterView& to)
{
    const __m512i quarters[4] = {_mm512_loadu_si512(curve.data()), _mm512_loadu_si512(curve.data() + 64),
                                 _mm512_loadu_si512(curve.data() + 128), _mm512_loadu_si512(curve.data() + 192)};
    const qsizetype rowBytes = qsizetype(from.width) * 4;
    for (int y = 0; y < from.height; ++y) {
        const auto* in = reinterpret_cast<const std::uint8_t*>(from.row(y));
        auto* out = reinterpret_cast<std::uint8_t*>(to.row(y));
        qsizetype i = 0;
        for (; i + 64 <= rowBytes; i += 64)
            _mm512_storeu_si512(out + i, lookUpBytes(_mm512_loadu_si512(in + i), quarters));
        if (i < rowBytes) {
            // Example width 20: 80 row bytes, one full vector of 64, then a tail mask of 16 bytes,
            // so nothing past the row is read or written.
            const __mmask64 tail = (__mmask64(1) << (rowBytes - i)) - 1;
            _mm512_mask_storeu_epi8(out + i, tail, lookUpBytes(_mm512_maskz_loadu_epi8(tail, in + i), quarters));
        }
    }
}

bool hasBytePermutes()
{
    // Checked once; the static's initialisation is thread-safe.
    static const bool supported =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
    return supported;
}
#endif

// from and to may be the same rows: each pixel is read before it is written.
void applyCurveRows(const ChannelCurve& curve, const ConstRasterView& from, const RasterView& to)
{
#ifdef HAS_BYTE_PERMUTE_LOOP
    if (hasBytePermutes()) {
        applyCurveByBytePermutes(curve, from, to);
        return;
    }
#endif
    applyCurvePlain(curve, from, to);
}

void applyCurveInPlace(QImage& raster, const ChannelCurve& curve)
{
    const RasterView view = writableView(raster);
    const ConstRasterView from{view.bits, view.stride, view.width, view.height};
    // from and view share the same rows, which applyCurveRows allows.
    applyCurveRows(curve, from, view);
}

inline int clampInt(int v)
{
    return std::clamp(v, 0, 255);
}

} // namespace

ChannelCurve contrastCurve(int percent)
{
    const int p = std::clamp(percent, -128, 127);
    // Example percent 50: a = 128, so entry 64 becomes 64 - 64 * 128 / 256 = 32 and entry 200
    // becomes 200 + 72 * 128 / 256 = 236.
    const int a = int(std::nearbyint(p * 2.56));
    ChannelCurve curve;
    for (int i = 0; i <= 126; ++i)
        curve[i] = ClampByte(i - (128 - i) * a / 256);
    for (int i = 127; i <= 255; ++i)
        curve[i] = ClampByte(i + std::abs(i - 128) * a / 256);
    return curve;
}

void ContrastEffect(QImage& raster, int percent)
{
    if (percent == 0)
        return;
    applyCurveInPlace(raster, contrastCurve(percent));
}

PIXEL_LOOP void SaturationEffect(QImage& raster, int amount)
{
    if (amount == 0)
        return;
    // Below -255 the scale would turn negative; up to 65535 the table entries fit 16 bits.
    const int s = std::clamp(amount, -255, 65535) + 255;
    // A[i] = (i * s) >> 8 and G[t] = t div 3 - A[t div 3], computed instead of looked up.
    const RasterView view = writableView(raster);
    for (int y = 0; y < view.height; ++y) {
        std::uint32_t* __restrict row = view.row(y);
        for (int x = 0; x < view.width; ++x) {
            const std::uint32_t p = row[x];
            const int blue = int(p & 0xFF);
            const int green = int(p >> 8 & 0xFF);
            const int red = int(p >> 16 & 0xFF);
            const int third = int(exactDiv3(std::uint32_t(blue + green + red)));
            // Each channel becomes grey + c * s / 256, with grey = third - third * s / 256. Amount
            // -255 gives s = 0, so every channel becomes third; amount 1 gives s = 256 and leaves
            // the pixel unchanged.
            const int grey = third - (third * s >> 8);
            row[x] = packPixel(clampInt(grey + (blue * s >> 8)), clampInt(grey + (green * s >> 8)),
                               clampInt(grey + (red * s >> 8)));
        }
    }
}

ChannelCurve splitLightCurve(int amount)
{
    ChannelCurve level;
    ChannelCurve curve;
    for (int c = 0; c < 256; ++c) {
        level[c] = std::uint8_t(SineLevel(c));
        curve[c] = std::uint8_t(c);
    }
    // Once a pass changes nothing, every further pass changes nothing either.
    for (int pass = 0; pass < amount; ++pass) {
        ChannelCurve next;
        for (int c = 0; c < 256; ++c)
            next[c] = level[curve[c]];
        if (next == curve)
            break;
        curve = next;
    }
    return curve;
}

void SplitLightEffect(QImage& raster, int amount)
{
    if (amount <= 0)
        return;
    applyCurveInPlace(raster, splitLightCurve(amount));
}

ChannelCurve posterizeCurve(int amount)
{
    // Past +-201 the step exceeds 510 and every channel rounds to 0.
    const int a = std::clamp(amount, -202, 201);
    const int step = a * 255 / 100 + 1;
    ChannelCurve curve;
    for (int c = 0; c < 256; ++c) {
        // Example amount 20: step 52, so 100 rounds to 2 * 52 = 104 and 240 to 5 * 52 = 260, which
        // is limited to 255. The step is never zero: a = 0 gives 1 and a = -1 gives -1.
        const double level = std::nearbyint(double(c) / step) * step;
        // Results above 255 are limited to 255.
        curve[c] = std::uint8_t(std::min(level, 255.0));
    }
    return curve;
}

void PosterizeEffect(const QImage& source, QImage& target, int amount)
{
    if (amount == 0)
        return;
    const ChannelCurve curve = posterizeCurve(amount);
    QImage converted;
    // converted holds the RGB32 copy behind from until the curve has been applied.
    const ConstRasterView from = readableView(source, converted);
    reuseRaster(target, from.width, from.height);
    const RasterView to = writableView(target);
    applyCurveRows(curve, from, to);
}

void PosterizeEffect(QImage& raster, int amount)
{
    if (amount == 0)
        return;
    applyCurveInPlace(raster, posterizeCurve(amount));
}
