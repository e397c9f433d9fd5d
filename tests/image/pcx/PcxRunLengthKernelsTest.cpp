/*
 * Runs every encoding and decoding kernel that PcxRunLength::runnableKernels offers against a
 * plain reference: encodeByTheRule for encoding and decodeByTheRule below for decoding. Input and
 * output sit in ExactBuffer blocks sized to the data plus the slack the kernels are allowed, so a
 * sanitizer flags any access beyond them. Lines come from photoLine, which imitates photograph
 * planes with values around the 0xC0 flag, and from randomData, which mixes literals and counts.
 * Fixed seeds make every run repeat the same data.
 */
#include "image/pcx/PcxRunLengthKernels.h"

#include "image/pcx/PcxRunLength.h"
#include "image/pcx/PcxTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

namespace PcxRunLength {
// Lets gtest print a kernel by its name in failure messages.
void PrintTo(const Kernel& kernel, std::ostream* out)
{
    *out << kernel.name;
}
} // namespace PcxRunLength

namespace {

using PcxRunLength::Kernel;

// Bytes in a heap block of their exact size, so the sanitizer catches any access beyond.
class ExactBuffer {
public:
    explicit ExactBuffer(size_t size)
        : fBytes(std::make_unique<uchar[]>(size))
        , fSize(size)
    {
    }
    explicit ExactBuffer(const Bytes& bytes)
        : ExactBuffer(bytes.size())
    {
        std::copy(bytes.begin(), bytes.end(), begin());
    }
    uchar* begin() { return fBytes.get(); }
    uchar* end() { return fBytes.get() + fSize; }

private:
    std::unique_ptr<uchar[]> fBytes;
    size_t fSize;
};

// The decoding rule written plainly: the position after the line, or -1 when the data end first.
qsizetype decodeByTheRule(const Bytes& data, qsizetype from, int lineBytes, Bytes& line)
{
    line.clear();
    qsizetype i = from;
    const auto size = qsizetype(data.size());
    while (int(line.size()) < lineBytes) {
        if (i == size)
            return -1;
        uchar value = data[size_t(i++)];
        int count = 1;
        // A byte above 0xC0 is a count taken from its low six bits, 1 to 63, applied to the next
        // byte; 0xC0 itself and anything below are single literals. A count byte at the very end
        // of the data, with no value after it, gives -1.
        if (value > 0xC0) {
            if (i == size)
                return -1;
            count = value & 0x3F;
            value = data[size_t(i++)];
        }
        line.insert(line.end(), size_t(count), value);
    }
    // A run that overshoots the line is cut here, and the returned position is just after the
    // run's value byte, so the rest of the run is lost: with lineBytes 4 and data C5 07 21, the
    // line is four 07 and the result is 2.
    line.resize(size_t(lineBytes));
    return i;
}

// Lines like plane lines of photographs: a slow gradient with grain, so that neighbours are
// often equal, mostly on one side of 0xC0 or the other, with stretches of flat sky.
Bytes photoLine(std::mt19937& random, int length)
{
    // Centres below, at and just above 0xC0, so lines fall on both sides of the flag.
    static constexpr int Centres[] = {0x30, 0xB8, 0xC0, 0xC6, 0xF8};
    const int centre = Centres[random() % std::size(Centres)];
    const int slope = int(random() % 64);
    Bytes line(static_cast<size_t>(length));
    for (int x = 0; x < length;) {
        // One step in 50 starts a flat stretch of 1 to 200 equal random bytes, cut at the line
        // end.
        if (random() % 50 == 0) {
            const int flat = std::min(length - x, 1 + int(random() % 200));
            std::fill_n(line.begin() + x, flat, uchar(random()));
            x += flat;
            continue;
        }
        const int grain = int(random() % 8) - 4;
        // The slope adds at most 63 over 4096 pixels, so neighbours differ mainly by the grain of
        // -4 to 3.
        line[size_t(x)] = uchar(std::clamp(centre + x * slope / 4096 + grain, 0, 255));
        ++x;
    }
    return line;
}

// Data of literals and counts of every size, counts of 1 to 4 the most often.
Bytes randomData(std::mt19937& random, int tokens)
{
    Bytes data;
    for (int i = 0; i < tokens; ++i) {
        // Two tokens in six are literals from 0 to 0xC0, two are short runs of 1 to 4, and one is
        // a run of up to 63. The last case pushes a lone 0xC0 or 0xC1; a lone 0xC1 takes the next
        // token's first byte as its value, so tokens do not stay aligned.
        switch (random() % 6) {
        case 0:
        case 1:
            data.push_back(uchar(random() % 0xC1));
            break;
        case 2:
        case 3:
            data.push_back(uchar(0xC1 + random() % 4));
            data.push_back(uchar(random()));
            break;
        case 4:
            data.push_back(uchar(0xC1 + random() % 63));
            data.push_back(uchar(random()));
            break;
        default:
            data.push_back(uchar(0xC0 + random() % 2));
            break;
        }
    }
    return data;
}

Bytes encodeWith(const Kernel& kernel, const Bytes& line)
{
    ExactBuffer in(line);
    // The output block is exactly the worst-case encoded size plus OutputSlack, the room the
    // kernel may write past its result; the returned end pointer marks the encoded bytes.
    ExactBuffer out(size_t(PcxRunLength::maxEncodedSize(qsizetype(line.size())) + PcxRunLength::OutputSlack));
    uchar* end = kernel.encodeLine(in.begin(), int(line.size()), out.begin());
    return Bytes(out.begin(), end);
}

class PcxRunLengthKernels : public testing::TestWithParam<Kernel> {};

TEST_P(PcxRunLengthKernels, EncodesLinesOfEveryLengthByTheRule)
{
    std::mt19937 random(11);
    std::vector<int> lengths;
    for (int length = 1; length <= 700; ++length)
        lengths.push_back(length);
    // Besides every length up to 700, twenty lengths between 4000 and 4095.
    for (int i = 0; i < 20; ++i)
        lengths.push_back(4000 + int(random() % 96));
    for (int length : lengths) {
        const Bytes line = photoLine(random, length);
        ASSERT_EQ(encodeWith(GetParam(), line), encodeByTheRule(line)) << length;
    }
}

TEST_P(PcxRunLengthKernels, DecodesLinesOfEveryLengthByTheRule)
{
    std::mt19937 random(13);
    for (int round = 0; round < 40; ++round) {
        const Bytes bytes = randomData(random, 3000);
        ExactBuffer data(bytes);
        qsizetype from = 0;
        Bytes expected;
        for (;;) {
            // Line lengths are drawn anew for each line: up to 700 in odd rounds, up to 4095 in
            // even ones.
            const int lineBytes = 1 + int(random() % (round % 2 ? 700 : 4095));
            const qsizetype next = decodeByTheRule(bytes, from, lineBytes, expected);
            // The line block allows LineSlack bytes past lineBytes for the kernel to write into;
            // only the first lineBytes are compared.
            ExactBuffer line(size_t(lineBytes + PcxRunLength::LineSlack));
            const uchar* end = GetParam().decodeLine(data.begin() + from, data.end(), line.begin(), lineBytes);
            // Each round ends when the reference runs out of data, and the kernel must then return
            // nullptr too, without reading beyond the block.
            if (next < 0) {
                ASSERT_EQ(end, nullptr) << round << " at " << from;
                break;
            }
            ASSERT_EQ(end, data.begin() + next) << round << " at " << from;
            ASSERT_EQ(Bytes(line.begin(), line.begin() + lineBytes), expected) << round << " at " << from;
            from = next;
        }
    }
}

TEST_P(PcxRunLengthKernels, DecodingUndoesEncodingOfPhotographLines)
{
    std::mt19937 random(17);
    for (int length = 1; length <= 1200; length += 1 + int(random() % 3)) {
        const Bytes original = photoLine(random, length);
        const Bytes encoded = encodeWith(GetParam(), original);
        // Each cut of the data must be refused, never read past.
        for (size_t size : {encoded.size(), encoded.size() - 1, encoded.size() / 2}) {
            ExactBuffer data(Bytes(encoded.begin(), encoded.begin() + qsizetype(size)));
            ExactBuffer line(size_t(length + PcxRunLength::LineSlack));
            const uchar* end = GetParam().decodeLine(data.begin(), data.end(), line.begin(), length);
            if (size < encoded.size()) {
                ASSERT_EQ(end, nullptr) << length << " cut to " << size;
                continue;
            }
            ASSERT_EQ(end, data.end()) << length;
            ASSERT_EQ(Bytes(line.begin(), line.begin() + length), original) << length;
        }
    }
}

// One instance per runnable kernel, each named after its kernel.
INSTANTIATE_TEST_SUITE_P(Runnable, PcxRunLengthKernels,
                         testing::ValuesIn(PcxRunLength::runnableKernels().begin(),
                                           PcxRunLength::runnableKernels().end()),
                         [](const testing::TestParamInfo<Kernel>& info) { return std::string(info.param.name); });

} // namespace
