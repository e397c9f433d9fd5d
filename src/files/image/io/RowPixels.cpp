/*
 * Converts rows between packed byte pixels and 32-bit QRgb words: palette lookup, 3-byte RGB or
 * BGR to opaque QRgb, QRgb back to BGR bytes, and RGBA composited over white. For the 3-byte
 * conversions, when the processor has SSSE3 a byte shuffle first does as many leading pixels as
 * its 16-byte loads and stores allow inside the row. The scalar loop then carries on from the
 * count the vector part returns, so both paths give the same bytes.
 */
#include "image/io/RowPixels.h"

#include "image/io/OverWhite.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr QRgb kOpaque = 0xFF000000u;

#if defined(__x86_64__)
bool hasByteShuffle()
{
    // The processor is checked once, on the first call.
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// Four pixels per shuffle between 12 packed bytes and 16 pixel bytes. Each returns how many
// pixels it did: its 16-byte loads and stores stay inside the row while 3 * x + 16 <= 3 * count.
__attribute__((target("ssse3"))) qsizetype spreadQuads(const uchar* in, QRgb* out, qsizetype count, __m128i order)
{
    const __m128i opaque = _mm_set1_epi32(int(kOpaque));
    qsizetype x = 0;
    // For count 10 the loop runs at x = 0 and x = 4, the second load reading bytes 12..27 of 30.
    // It returns 8, and the scalar loop does pixels 8 and 9.
    for (; x + 6 <= count; x += 4, in += 12) {
        const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_shuffle_epi8(packed, order), opaque));
    }
    return x;
}

__attribute__((target("ssse3"))) qsizetype packQuads(const QRgb* in, uchar* out, qsizetype count)
{
    // Keeps bytes 0-2 of each pixel and drops the top byte. The 16-byte store writes 4 bytes
    // beyond the 12 produced; the next step or the scalar tail overwrites them.
    const __m128i order = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    qsizetype x = 0;
    for (; x + 6 <= count; x += 4, out += 12) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(pixels, order));
    }
    return x;
}
#endif

// The leading pixels done with vector instructions where the processor has them; red is byte
// redAt (0 or 2) of each three.
qsizetype spreadFast([[maybe_unused]] const uchar* in, [[maybe_unused]] QRgb* out, [[maybe_unused]] qsizetype count,
                     [[maybe_unused]] int redAt)
{
#if defined(__x86_64__)
    // For RGB input (redAt 0) each pixel's bytes are reversed into B, G, R; BGR input is copied as
    // is. The -1 lanes become zero, which the OR in spreadQuads fills with 0xFF.
    if (hasByteShuffle())
        return spreadQuads(in, out, count,
                           redAt == 0 ? _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1)
                                      : _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1));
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

void packThreeBytes(const uchar* in, QRgb* out, qsizetype count, int redAt)
{
    qsizetype x = spreadFast(in, out, count, redAt);
    for (in += 3 * x; x < count; ++x, in += 3)
        out[x] = kOpaque | QRgb(in[redAt]) << 16 | QRgb(in[1]) << 8 | in[2 - redAt];
}

} // namespace

void mapIndices(const uchar* indices, QRgb* out, qsizetype count, const QRgb* table)
{
    qsizetype x = 0;
    // Four lookups per step, then a tail for the rest. The table must have an entry for every
    // index value the row can hold.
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
    packThreeBytes(rgb, out, count, 0);
}

void packBgr(const uchar* bgr, QRgb* out, qsizetype count)
{
    packThreeBytes(bgr, out, count, 2);
}

void unpackBgr(const QRgb* pixels, uchar* bgr, qsizetype count)
{
    qsizetype x = unpackBgrFast(pixels, bgr, count);
    for (bgr += 3 * x; x < count; ++x, bgr += 3) {
        bgr[0] = uchar(qBlue(pixels[x]));
        bgr[1] = uchar(qGreen(pixels[x]));
        bgr[2] = uchar(qRed(pixels[x]));
    }
}

void packRgbaOverWhite(const uchar* rgba, QRgb* out, qsizetype count)
{
    for (qsizetype x = 0; x < count; ++x, rgba += 4) {
        const uint alpha = rgba[3];
        // Fully opaque pixels skip the compositing arithmetic.
        out[x] = alpha == 255 ? kOpaque | QRgb(rgba[0]) << 16 | QRgb(rgba[1]) << 8 | rgba[2]
                              : rgbOverWhite(rgba[0], rgba[1], rgba[2], alpha);
    }
}
