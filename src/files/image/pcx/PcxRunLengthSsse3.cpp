#include "image/pcx/PcxRunLengthKernels.h"

#include "image/pcx/PcxRunLength.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>

// Only these functions use the instructions; the dispatcher calls them where the processor has them.
#define PCX_SSSE3 __attribute__((target("ssse3,popcnt")))

namespace PcxRunLength::Ssse3 {

namespace {
constexpr uchar CountFlag = 0xC0;
constexpr uchar CountMask = 0x3F;
constexpr int Block = 16;
static_assert(LineSlack >= MaxRun + 1 && OutputSlack >= 8, "runs and 8-byte stores may pass the end");

// For each 8-bit mask, the positions of its set bits in order: the byte shuffle that moves the
// chosen bytes of eight to the front.
constexpr auto PackShuffles = [] {
    std::array<std::array<uchar, 8>, 256> table{};
    for (int mask = 0; mask < 256; ++mask) {
        int kept = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (mask >> bit & 1)
                table[mask][kept++] = uchar(bit);
    }
    return table;
}();

// Bit k of a byte moved to bit 2k.
constexpr auto SpreadBits = [] {
    std::array<quint16, 256> table{};
    for (int mask = 0; mask < 256; ++mask)
        for (int bit = 0; bit < 8; ++bit)
            table[mask] |= quint16((mask >> bit & 1) << 2 * bit);
    return table;
}();

// Bit k of the first 16-bit mask to bit 2k, bit k of the second to bit 2k + 1.
quint32 interleave(unsigned first, unsigned second)
{
    const auto spread = [](unsigned a, unsigned b) {
        return quint32(SpreadBits[a & 0xFF] | SpreadBits[b & 0xFF] << 1);
    };
    return spread(first, second) | spread(first >> 8, second >> 8) << 16;
}

PCX_SSSE3 __m128i load(const uchar* bytes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

PCX_SSSE3 unsigned maskOf(__m128i marks)
{
    return unsigned(_mm_movemask_epi8(marks));
}

PCX_SSSE3 unsigned bytesAbove(__m128i bytes, uchar limit)
{
    const __m128i sign = _mm_set1_epi8(char(0x80));
    return maskOf(_mm_cmpgt_epi8(_mm_xor_si128(bytes, sign), _mm_set1_epi8(char(limit ^ 0x80))));
}

PCX_SSSE3 unsigned bytesEqual(__m128i bytes, uchar value)
{
    return maskOf(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(char(value))));
}

// Writes the marked bytes of the low eight of candidates in order, as one 8-byte store.
PCX_SSSE3 uchar* packEight(uchar* out, __m128i candidates, unsigned keep)
{
    const __m128i shuffle = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(PackShuffles[keep].data()));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(candidates, shuffle));
    return out + __builtin_popcount(keep);
}

// Writes the marked bytes of 32 candidates (low, then high) in order; writes up to 8 bytes beyond.
PCX_SSSE3 uchar* packCandidates(uchar* out, __m128i low, __m128i high, quint32 keep)
{
    out = packEight(out, low, keep & 0xFF);
    out = packEight(out, _mm_srli_si128(low, 8), keep >> 8 & 0xFF);
    out = packEight(out, high, keep >> 16 & 0xFF);
    return packEight(out, _mm_srli_si128(high, 8), keep >> 24);
}

// The count bytes of a block that starts at a token, given its bytes above 0xC0: in each
// unbroken stretch of those, the first is a count, the next its value, and so on by turns.
unsigned countBytes(unsigned high)
{
    constexpr unsigned Even = 0x5555;
    constexpr unsigned Odd = 0xAAAA;
    const unsigned stretchStarts = high & ~(high << 1);
    const unsigned evenStretches = high & ~(high + (stretchStarts & Even));
    return (evenStretches & Even) | (high & ~evenStretches & Odd);
}

PCX_SSSE3 void fillRun(uchar* line, uchar value, int count)
{
    const __m128i bytes = _mm_set1_epi8(char(value));
    for (int i = 0; i < count; i += Block)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + i), bytes);
}

// The bytes equal to the first, counted from the start up to limit.
PCX_SSSE3 int runLength(const uchar* bytes, int limit)
{
    const __m128i value = _mm_set1_epi8(char(bytes[0]));
    int run = 1;
    for (; limit - run >= Block; run += Block) {
        const unsigned same = maskOf(_mm_cmpeq_epi8(load(bytes + run), value));
        if (same != 0xFFFF)
            return run + std::countr_one(same);
    }
    while (run < limit && bytes[run] == bytes[0])
        ++run;
    return run;
}
} // namespace

bool runnable()
{
    return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
}

// Blocks of 16 data bytes made of literals and counts of 1 and 2: each data byte is written
// none (a count), once or twice (the value of a count of 2).
PCX_SSSE3 const uchar* decodeLine(const uchar* src, const uchar* end, uchar* line, int lineBytes)
{
    int pos = 0;
    // A block writes at most 32 line bytes and reads 16 data bytes, so it needs no other check.
    while (lineBytes - pos >= 2 * Block && end - src >= Block) {
        const __m128i data = load(src);
        const unsigned high = bytesAbove(data, CountFlag);
        if (high == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line + pos), data);
            pos += Block;
            src += Block;
            continue;
        }
        const unsigned counts = countBytes(high);
        // A count in the last byte has its value in the next block; longer runs are filled alone.
        int tokenBytes = counts >> (Block - 1) ? Block - 1 : Block;
        const unsigned longRuns = bytesAbove(data, CountFlag | 2) & counts;
        if (longRuns)
            tokenBytes = std::min(tokenBytes, std::countr_zero(longRuns));
        if (tokenBytes == 0) {
            const int run = src[0] & CountMask;
            fillRun(line + pos, src[1], run);
            pos += run;
            src += 2;
            continue;
        }
        const unsigned taken = (1u << tokenBytes) - 1;
        const unsigned once = ~counts & taken;
        const unsigned twice = (bytesEqual(data, CountFlag | 2) & counts & taken) << 1;
        const uchar* out = packCandidates(line + pos, _mm_unpacklo_epi8(data, data), _mm_unpackhi_epi8(data, data),
                                          interleave(once, twice));
        pos = int(out - line);
        src += tokenBytes;
    }
    return Plain::decodeLine(src, end, line + pos, lineBytes - pos);
}

// Blocks of 16 line bytes that start at a run and take the runs ending inside them: each byte
// gives a count byte (0xC0 + the length of the run it starts) and itself, and keeps the count
// byte when it starts a run of two or more or could be taken for a count, itself when it
// starts a run. The byte after the block tells whether the block's last run goes on.
PCX_SSSE3 uchar* encodeLine(const uchar* line, int count, uchar* out)
{
    const __m128i notIndex = _mm_setr_epi8(-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12, -13, -14, -15, -16);
    const __m128i countBase = _mm_add_epi8(_mm_set1_epi8(char(CountFlag + 1)), notIndex);
    const __m128i allSet = _mm_set1_epi8(-1);
    const __m128i flag = _mm_set1_epi8(char(CountFlag));
    int i = 0;
    while (count - i > Block) {
        const __m128i bytes = load(line + i);
        const __m128i same = _mm_cmpeq_epi8(bytes, load(line + i + 1));
        const unsigned runEnds = ~maskOf(same) & 0xFFFF;
        if (runEnds == 0) {
            const int run = runLength(line + i, std::min(count - i, int(MaxRun)));
            out[0] = uchar(CountFlag | run);
            out[1] = line[i];
            out += 2;
            i += run;
            continue;
        }
        // Per byte, the complement of the position where its run ends, so the length follows.
        __m128i endOfRun = _mm_andnot_si128(same, notIndex);
        endOfRun = _mm_max_epu8(endOfRun, _mm_srli_si128(endOfRun, 1));
        endOfRun = _mm_max_epu8(endOfRun, _mm_srli_si128(endOfRun, 2));
        endOfRun = _mm_max_epu8(endOfRun, _mm_srli_si128(endOfRun, 4));
        endOfRun = _mm_max_epu8(endOfRun, _mm_srli_si128(endOfRun, 8));
        const __m128i countByte = _mm_sub_epi8(countBase, endOfRun);
        const __m128i inRun = _mm_slli_si128(same, 1);
        const __m128i high = _mm_cmpeq_epi8(_mm_max_epu8(bytes, flag), bytes);
        const __m128i counted = _mm_andnot_si128(inRun, _mm_or_si128(same, high));
        const __m128i starts = _mm_andnot_si128(inRun, allSet);
        const int taken = std::bit_width(runEnds);
        const quint32 keep =
            quint32((maskOf(_mm_unpacklo_epi8(counted, starts)) | maskOf(_mm_unpackhi_epi8(counted, starts)) << 16)
                    & ((quint64(1) << 2 * taken) - 1));
        out = packCandidates(out, _mm_unpacklo_epi8(countByte, bytes), _mm_unpackhi_epi8(countByte, bytes), keep);
        i += taken;
    }
    return Plain::encodeLine(line + i, count - i, out);
}

} // namespace PcxRunLength::Ssse3

#endif
