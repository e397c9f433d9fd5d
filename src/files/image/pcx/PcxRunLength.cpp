#include "image/pcx/PcxRunLength.h"

#include "image/pcx/PcxRunLengthKernels.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace PcxRunLength {

namespace {
constexpr uchar CountFlag = 0xC0;
constexpr uchar CountMask = 0x3F;

// Eight bytes at a time: the common stretches of lone literal bytes are copied as words,
// and only count bytes and runs take the byte-by-byte path.
constexpr quint64 Ones = 0x0101010101010101ull;
constexpr quint64 HighBits = 0x8080808080808080ull;
constexpr quint64 LowSixBits = 0x3F3F3F3F3F3F3F3Full;

quint64 load(const uchar* bytes)
{
    quint64 word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

void store(uchar* bytes, quint64 word)
{
    std::memcpy(bytes, &word, sizeof word);
}

// The memory position of the first marked byte of a word, whatever the byte order.
int firstMarkedByte(quint64 marks)
{
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(marks) / 8;
    else
        return std::countl_zero(marks) / 8;
}

// The high bit of each byte that is 0xC0 or above.
quint64 atLeastFlag(quint64 word)
{
    return word & (word << 1) & HighBits;
}

// The high bit of each byte above 0xC0: a count byte when decoding.
quint64 countBytes(quint64 word)
{
    return atLeastFlag(word) & (((word & LowSixBits) + LowSixBits) << 1);
}

// The high bit of each byte that is zero (exact: no borrow crosses bytes).
quint64 zeroBytes(quint64 word)
{
    constexpr quint64 LowSevenBits = 0x7F7F7F7F7F7F7F7Full;
    return ~(((word & LowSevenBits) + LowSevenBits) | word | LowSevenBits);
}

// Bytes that differ from their right neighbour: each stands for itself, or after 0xC1 when it
// could be taken for a count byte. Writes two bytes per byte and keeps one or both.
uchar* encodeLoneBytes(const uchar* bytes, int count, uchar* out)
{
    for (int i = 0; i < count; ++i) {
        const uchar value = bytes[i];
        const bool counted = value >= CountFlag;
        out[0] = counted ? uchar(CountFlag | 1) : value;
        out[1] = value;
        out += 1 + int(counted);
    }
    return out;
}

void fillRun(uchar* line, uchar value, int count)
{
    const quint64 word = value * Ones;
    for (int i = 0; i < count; i += 8)
        store(line + i, word);
}

std::vector<Kernel> detectKernels()
{
    std::vector<Kernel> kernels{{"plain", Plain::decodeLine, Plain::encodeLine}};
#if defined(__x86_64__)
    if (Ssse3::runnable())
        kernels.push_back({"ssse3", Ssse3::decodeLine, Ssse3::encodeLine});
    // The wide kernel finishes each line with the narrow one.
    if (Ssse3::runnable() && Avx512::runnable())
        kernels.push_back({"avx512", Avx512::decodeLine, Avx512::encodeLine});
#endif
    return kernels;
}

const Kernel& fastestKernel()
{
    static const Kernel kernel = runnableKernels().back();
    return kernel;
}
} // namespace

std::span<const Kernel> runnableKernels()
{
    static const std::vector<Kernel> kernels = detectKernels();
    return kernels;
}

const uchar* decodeLine(const uchar* src, const uchar* end, uchar* line, int lineBytes)
{
    return fastestKernel().decodeLine(src, end, line, lineBytes);
}

uchar* encodeLine(const uchar* line, int count, uchar* out)
{
    return fastestKernel().encodeLine(line, count, out);
}

const uchar* Plain::decodeLine(const uchar* src, const uchar* end, uchar* line, int lineBytes)
{
    int pos = 0;
    while (pos < lineBytes) {
        if (end - src >= 8 && lineBytes - pos >= 8) {
            const quint64 word = load(src);
            const quint64 counts = countBytes(word);
            store(line + pos, word);
            const int literals = counts ? firstMarkedByte(counts) : 8;
            pos += literals;
            src += literals;
            if (literals == 8)
                continue;
        } else if (src == end) {
            return nullptr;
        } else if (*src <= CountFlag) {
            line[pos++] = *src++;
            continue;
        }
        if (end - src < 2)
            return nullptr;
        const int count = src[0] & CountMask;
        fillRun(line + pos, src[1], count);
        pos += count;
        src += 2;
    }
    return src;
}

uchar* Plain::encodeLine(const uchar* line, int count, uchar* out)
{
    int i = 0;
    while (i < count) {
        if (count - i > 8) {
            const quint64 word = load(line + i);
            const quint64 runStarts = zeroBytes(word ^ load(line + i + 1));
            const int lone = runStarts ? firstMarkedByte(runStarts) : 8;
            if (atLeastFlag(word)) {
                out = encodeLoneBytes(line + i, lone, out);
            } else {
                store(out, word);
                out += lone;
            }
            i += lone;
            if (lone == 8)
                continue;
        }
        const uchar value = line[i];
        const int limit = std::min(count, i + MaxRun);
        int j = i + 1;
        while (j < limit && line[j] == value)
            ++j;
        const int run = j - i;
        const bool counted = run > 1 || value >= CountFlag;
        out[0] = counted ? uchar(CountFlag | run) : value;
        out[1] = value;
        out += 1 + int(counted);
        i = j;
    }
    return out;
}

} // namespace PcxRunLength
