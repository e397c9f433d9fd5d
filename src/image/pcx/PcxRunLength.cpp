/*
 * Run-length codes one PCX plane line. A byte above 0xC0 holds a count in its low six bits and is
 * followed by the repeated value; any other byte stands for itself.
 */
#include "image/pcx/PcxRunLength.h"

#include <algorithm>
#include <cstring>

namespace PcxRunLength {

namespace {
constexpr uchar CountFlag = 0xC0;
constexpr uchar CountMask = 0x3F;
}

const uchar* decodeLine(const uchar* src, const uchar* end, uchar* line, int lineBytes)
{
    int pos = 0;
    // A run is not cut at lineBytes, so `line` needs room past it: with lineBytes 10, pos 9 and
    // byte 0xC5, bytes 9..13 are written.
    while (pos < lineBytes) {
        if (src == end)
            return nullptr;
        const uchar byte = *src++;
        if (byte <= CountFlag) {
            line[pos++] = byte;
            continue;
        }
        if (src == end)
            return nullptr;
        const uchar value = *src++;
        const int count = byte & CountMask;
        if (count == 1)
            line[pos] = value;
        else
            std::memset(line + pos, value, size_t(count));
        pos += count;
    }
    return src;
}

uchar* encodeLine(const uchar* line, int count, int stride, uchar* out)
{
    int i = 0;
    while (i < count) {
        const uchar value = line[i * stride];
        // `stride` lets one channel be read out of interleaved pixels. A run of 5, 5, 5 gives C3
        // 05; a lone 0xD0 gives C1 D0, so it is not read as a count; a lone 0x20 gives 20.
        const int limit = std::min(count, i + MaxRun);
        int j = i + 1;
        while (j < limit && line[j * stride] == value)
            ++j;
        const int run = j - i;
        // A lone byte below the flag stands for itself; anything else needs a count byte.
        const bool counted = run > 1 || value >= CountFlag;
        out[0] = counted ? uchar(CountFlag | run) : value;
        // The value is written even for a lone byte, so both cases share one path; when out
        // advances by one, the next code overwrites it.
        out[1] = value;
        out += 1 + int(counted);
        i = j;
    }
    return out;
}

}
