#include "image/io/RowPixels.h"

#include "image/io/OverWhite.h"

#include <QtEndian>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr QRgb kOpaque = 0xFF000000u;

#if defined(__x86_64__)
bool hasByteShuffle()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// Four pixels per shuffle between 12 packed bytes and 16 pixel bytes. Each returns how many
// pixels it did: its 16-byte loads and stores stay inside the row while 3 * x + 16 <= 3 * count.
__attribute__((target("ssse3"))) qsizetype spreadQuads(const uchar* in, QRgb* out, qsizetype count, __m128i order)
{
    const __m128i opaque = _mm_set1_epi32(int(kOpaque));
    qsizetype x = 0;
    for (; x + 6 <= count; x += 4, in += 12) {
        const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_shuffle_epi8(packed, order), opaque));
    }
    return x;
}

__attribute__((target("ssse3"))) qsizetype packQuads(const QRgb* in, uchar* out, qsizetype count)
{
    const __m128i order = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    qsizetype x = 0;
    for (; x + 6 <= count; x += 4, out += 12) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(pixels, order));
    }
    return x;
}
#endif

// The leading pixels done with vector instructions where the processor has them.
qsizetype spreadRgbFast([[maybe_unused]] const uchar* rgb, [[maybe_unused]] QRgb* out, [[maybe_unused]] qsizetype count)
{
#if defined(__x86_64__)
    if (hasByteShuffle())
        return spreadQuads(rgb, out, count, _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1));
#endif
    return 0;
}

qsizetype spreadBgrFast([[maybe_unused]] const uchar* bgr, [[maybe_unused]] QRgb* out, [[maybe_unused]] qsizetype count)
{
#if defined(__x86_64__)
    if (hasByteShuffle())
        return spreadQuads(bgr, out, count, _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1));
#endif
    return 0;
}

qsizetype unpackBgrFast([[maybe_unused]] const QRgb* pixels, [[maybe_unused]] uchar* bgr,
                        [[maybe_unused]] qsizetype count)
{
#if defined(__x86_64__)
    if (hasByteShuffle())
        return packQuads(pixels, bgr, count);
#endif
    return 0;
}

} // namespace

void mapIndices(const uchar* indices, QRgb* out, qsizetype count, const QRgb* table)
{
    qsizetype x = 0;
    for (; x + 4 <= count; x += 4) {
        const QRgb a = table[indices[x]];
        const QRgb b = table[indices[x + 1]];
        const QRgb c = table[indices[x + 2]];
        const QRgb d = table[indices[x + 3]];
        out[x] = a;
        out[x + 1] = b;
        out[x + 2] = c;
        out[x + 3] = d;
    }
    for (; x < count; ++x)
        out[x] = table[indices[x]];
}

void packRgb(const uchar* rgb, QRgb* out, qsizetype count)
{
    // One big-endian load gives R, G, B and the next pixel's red from the top down.
    qsizetype x = spreadRgbFast(rgb, out, count);
    rgb += 3 * x;
    for (; x + 1 < count; ++x, rgb += 3)
        out[x] = kOpaque | qFromBigEndian<quint32>(rgb) >> 8;
    for (; x < count; ++x, rgb += 3)
        out[x] = kOpaque | QRgb(rgb[0]) << 16 | QRgb(rgb[1]) << 8 | rgb[2];
}

void packBgr(const uchar* bgr, QRgb* out, qsizetype count)
{
    // One little-endian load gives B, G, R and the next pixel's blue: exactly an RGB32 pixel
    // once that byte is masked. The last pixel must not read past the row.
    qsizetype x = spreadBgrFast(bgr, out, count);
    bgr += 3 * x;
    for (; x + 1 < count; ++x, bgr += 3)
        out[x] = kOpaque | (qFromLittleEndian<quint32>(bgr) & 0xFFFFFF);
    for (; x < count; ++x, bgr += 3)
        out[x] = kOpaque | QRgb(bgr[2]) << 16 | QRgb(bgr[1]) << 8 | bgr[0];
}

void unpackBgr(const QRgb* pixels, uchar* bgr, qsizetype count)
{
    // Each pixel is stored as four little-endian bytes B, G, R, x whose last byte the next pixel
    // overwrites; the last pixel is stored byte by byte so nothing lands past the row.
    qsizetype x = unpackBgrFast(pixels, bgr, count);
    bgr += 3 * x;
    for (; x + 1 < count; ++x, bgr += 3)
        qToLittleEndian<quint32>(pixels[x], bgr);
    for (; x < count; ++x, bgr += 3) {
        bgr[0] = uchar(qBlue(pixels[x]));
        bgr[1] = uchar(qGreen(pixels[x]));
        bgr[2] = uchar(qRed(pixels[x]));
    }
}

void packRgbaOverWhite(const uchar* rgba, QRgb* out, qsizetype count)
{
    for (qsizetype x = 0; x < count; ++x, rgba += 4) {
        const uint alpha = rgba[3];
        out[x] = alpha == 255 ? kOpaque | QRgb(rgba[0]) << 16 | QRgb(rgba[1]) << 8 | rgba[2]
                              : rgbOverWhite(rgba[0], rgba[1], rgba[2], alpha);
    }
}
