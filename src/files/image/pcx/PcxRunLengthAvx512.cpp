#include "image/pcx/PcxRunLengthKernels.h"

#if defined(__x86_64__)

#include "image/pcx/PcxRunLength.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>

// Only these functions use the instructions; the dispatcher calls them where the processor has them.
#define PCX_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi,bmi2,lzcnt,popcnt")))

namespace PcxRunLength::Avx512 {

namespace {
constexpr uchar CountFlag = 0xC0;
constexpr uchar CountMask = 0x3F;
constexpr int Block = 64;
static_assert(LineSlack >= Block && OutputSlack >= Block, "a block's last store may pass the end by a whole block");
constexpr quint64 EvenBits = 0x5555555555555555ull;
constexpr quint64 OddBits = ~EvenBits;
// Full masks on the masked forms, which this compiler's headers handle without warnings.
constexpr quint64 AllBytes = ~quint64(0);
constexpr quint32 AllWords = ~quint32(0);

using Indices = std::array<uchar, Block>;

template <typename Index>
constexpr Indices indices(Index index)
{
    Indices table{};
    for (int j = 0; j < Block; ++j)
        table[size_t(j)] = uchar(index(j));
    return table;
}

constexpr Indices Positions = indices([](int j) { return j; });
// The byte before each.
constexpr Indices Previous = indices([](int j) { return (j + Block - 1) % Block; });
// The most copies of a byte a decoded block holds: counts of up to 4 need no filling of their own.
constexpr int MaxCopies = 4;
// Each byte of a quarter four times.
constexpr std::array<Indices, MaxCopies> Quadrupled = {
    indices([](int j) { return j / 4; }), indices([](int j) { return Block / 4 + j / 4; }),
    indices([](int j) { return Block / 2 + j / 4; }), indices([](int j) { return 3 * Block / 4 + j / 4; })};
// For n copies the first n of four bits, in each 16-byte lane.
constexpr Indices CopyMarks = indices([](int j) { return j % 16 <= MaxCopies ? (1 << j % 16) - 1 : 0; });
// Bytes of the first and second vector by turns (indices from Block on pick the second).
constexpr Indices AlternatedLow = indices([](int j) { return j / 2 + (j % 2) * Block; });
constexpr Indices AlternatedHigh = indices([](int j) { return Block / 2 + j / 2 + (j % 2) * Block; });

PCX_AVX512 __m512i load(const void* bytes)
{
    return _mm512_loadu_si512(bytes);
}

PCX_AVX512 void store(void* bytes, __m512i value)
{
    _mm512_storeu_si512(bytes, value);
}

PCX_AVX512 __m512i broadcast(uchar value)
{
    return _mm512_set1_epi8(char(value));
}

quint64 below(int count)
{
    return count >= Block ? ~quint64(0) : (quint64(1) << count) - 1;
}

// Writes the marked candidates in order as one 64-byte store.
PCX_AVX512 uchar* pack(uchar* out, __m512i candidates, quint64 keep)
{
    store(out, _mm512_maskz_compress_epi8(keep, candidates));
    return out + std::popcount(keep);
}

// Two candidate vectors packed by the low and high halves of two 64-bit marks, interleaved:
// bit k of first marks candidate 2k, bit k of second candidate 2k + 1.
PCX_AVX512 uchar* packPairs(uchar* out, __m512i low, __m512i high, quint64 first, quint64 second)
{
    out = pack(out, low, _pdep_u64(first, EvenBits) | _pdep_u64(second, OddBits));
    return pack(out, high, _pdep_u64(first >> 32, EvenBits) | _pdep_u64(second >> 32, OddBits));
}

// As for the 16-byte blocks: by turns within each unbroken stretch of bytes above 0xC0.
quint64 countBytes(quint64 high)
{
    const quint64 stretchStarts = high & ~(high << 1);
    const quint64 evenStretches = high & ~(high + (stretchStarts & EvenBits));
    return (evenStretches & EvenBits) | (high & ~evenStretches & OddBits);
}

// Per byte, the largest value at or after it.
PCX_AVX512 __m512i maxFromHere(__m512i values)
{
    const __m512i positions = load(Positions.data());
    for (int shift = 1; shift < Block; shift *= 2) {
        const __m512i shifted = _mm512_maskz_permutexvar_epi8(
            below(Block - shift), _mm512_add_epi8(positions, broadcast(uchar(shift))), values);
        values = _mm512_max_epu8(values, shifted);
    }
    return values;
}
} // namespace

bool runnable()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
        && __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2")
        && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
}

// Blocks of 64 data bytes made of literals and counts of 1 to 4: each data byte is written as
// many times as it stands for (none for a count byte), picked from four copies of each.
PCX_AVX512 const uchar* decodeLine(const uchar* src, const uchar* end, uchar* line, int lineBytes)
{
    const __m512i previous = load(Previous.data());
    const __m512i copyMarks = load(CopyMarks.data());
    // Marks of two neighbouring bytes' copies joined into one byte: the first plus 16 times the second.
    const __m512i joinMarks = _mm512_set1_epi16(0x1001);
    int pos = 0;
    // Blocks read 64 data bytes and are taken while their line bytes fit; the slack takes the
    // rest of each 64-byte store.
    while (lineBytes - pos >= Block && end - src >= Block) {
        const __m512i data = load(src);
        const quint64 high = _mm512_cmpgt_epu8_mask(data, broadcast(CountFlag));
        if (high == 0) {
            store(line + pos, data);
            pos += Block;
            src += Block;
            continue;
        }
        const quint64 counts = countBytes(high);
        // A count in the last byte has its value in the next block; longer runs are filled alone.
        int tokenBytes = counts >> (Block - 1) ? Block - 1 : Block;
        const quint64 longRuns = _mm512_cmpgt_epu8_mask(data, broadcast(CountFlag | MaxCopies)) & counts;
        if (longRuns)
            tokenBytes = std::min(tokenBytes, std::countr_zero(longRuns));
        if (tokenBytes == 0) {
            store(line + pos, broadcast(src[1]));
            pos += src[0] & CountMask;
            src += 2;
            continue;
        }
        const quint64 taken = below(tokenBytes);
        const __m512i runs =
            _mm512_and_si512(_mm512_maskz_permutexvar_epi8(AllBytes, previous, data), broadcast(CountMask));
        const __m512i copies =
            _mm512_mask_mov_epi8(_mm512_maskz_mov_epi8(~counts & taken, broadcast(1)), (counts & taken) << 1, runs);
        const __m512i marks = _mm512_maddubs_epi16(_mm512_shuffle_epi8(copyMarks, copies), joinMarks);
        alignas(32) quint64 keep[MaxCopies];
        _mm256_store_si256(reinterpret_cast<__m256i*>(keep), _mm512_maskz_cvtepi16_epi8(AllWords, marks));
        const int lineBytesOfBlock =
            std::popcount(keep[0]) + std::popcount(keep[1]) + std::popcount(keep[2]) + std::popcount(keep[3]);
        if (lineBytesOfBlock > lineBytes - pos)
            break;
        uchar* out = line + pos;
        for (int quarter = 0; quarter < MaxCopies; ++quarter)
            out = pack(out, _mm512_maskz_permutexvar_epi8(AllBytes, load(Quadrupled[quarter].data()), data),
                       keep[quarter]);
        pos = int(out - line);
        src += tokenBytes;
    }
    return Ssse3::decodeLine(src, end, line + pos, lineBytes - pos);
}

// The 16-byte blocks' method on 64 bytes.
PCX_AVX512 uchar* encodeLine(const uchar* line, int count, uchar* out)
{
    const __m512i positions = load(Positions.data());
    const __m512i notPositions = _mm512_xor_si512(positions, broadcast(0xFF));
    const __m512i countBase = _mm512_sub_epi8(broadcast(CountFlag), positions);
    const __m512i alternatedLow = load(AlternatedLow.data());
    const __m512i alternatedHigh = load(AlternatedHigh.data());
    int i = 0;
    while (count - i > Block) {
        const __m512i bytes = load(line + i);
        const quint64 same = _mm512_cmpeq_epi8_mask(bytes, load(line + i + 1));
        const quint64 runEnds = ~same;
        // A run of 64 or more: the longest count takes its first 63.
        if ((runEnds & below(Block - 1)) == 0) {
            out[0] = uchar(CountFlag | MaxRun);
            out[1] = line[i];
            out += 2;
            i += MaxRun;
            continue;
        }
        const __m512i countByte = _mm512_sub_epi8(countBase, maxFromHere(_mm512_maskz_mov_epi8(runEnds, notPositions)));
        const quint64 starts = ~(same << 1);
        const quint64 high = _mm512_cmpge_epu8_mask(bytes, broadcast(CountFlag));
        const quint64 taken = below(std::bit_width(runEnds));
        out = packPairs(out, _mm512_permutex2var_epi8(countByte, alternatedLow, bytes),
                        _mm512_permutex2var_epi8(countByte, alternatedHigh, bytes), starts & (same | high) & taken,
                        starts & taken);
        i += std::bit_width(runEnds);
    }
    return Ssse3::encodeLine(line + i, count - i, out);
}

} // namespace PcxRunLength::Avx512

#endif
