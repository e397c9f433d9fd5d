/*
 * Unit tests of the PCX run-length coder in PcxRunLength. Fixed encodings show where runs split
 * and when a single byte needs a count. Other tests cover decoding of literals and runs, a run cut
 * at the line end, and data that end too soon. Random lines are checked against encodeByTheRule,
 * and a stream of encoded lines is decoded back line by line.
 */
#include "image/pcx/PcxRunLength.h"
#include "image/pcx/PcxTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// Builds count copies of value followed by tail; repeat(0x41, 63, {0x42}) gives 63 bytes of 0x41
// and then one 0x42.
Bytes repeat(uchar value, int count, std::initializer_list<uchar> tail = {})
{
    Bytes bytes(size_t(count), value);
    for (uchar byte : tail)
        bytes.push_back(byte);
    return bytes;
}

Bytes encode(const Bytes& line)
{
    // Sized for the worst case plus OutputSlack, then cut to the end pointer that encodeLine
    // returns.
    Bytes out(size_t(PcxRunLength::maxEncodedSize(qsizetype(line.size())) + PcxRunLength::OutputSlack));
    const uchar* end = PcxRunLength::encodeLine(line.data(), int(line.size()), out.data());
    out.resize(size_t(end - out.data()));
    return out;
}

struct EncodeCase {
    const char* name;
    Bytes line;
    Bytes encoded;
};

TEST(PcxRunLength, EncodesRunsOfAtMost63WithinTheLine)
{
    // A run of 64 splits into 63 and 1. The leftover byte stays a plain literal below 0xC0 (0x41)
    // but needs a 0xC1 count at or above it (0xC8), and the same holds for a lone 0xC0 or 0xFF.
    const EncodeCase cases[] = {
        {"64 high bytes", repeat(0xC8, 64), {0xFF, 0xC8, 0xC1, 0xC8}},
        {"64 low bytes", repeat(0x41, 64), {0xFF, 0x41, 0x41}},
        {"63 then a different byte", repeat(0x41, 63, {0x42}), {0xFF, 0x41, 0x42}},
        {"126 equal bytes", repeat(0x07, 126), {0xFF, 0x07, 0xFF, 0x07}},
        {"single 192 at the end", {0x01, 0x02, 0xC0}, {0x01, 0x02, 0xC1, 0xC0}},
        {"single low byte line", {0x05}, {0x05}},
        {"single high byte line", {0xFF}, {0xC1, 0xFF}},
        {"run of two", {0x00, 0x00, 0xBF}, {0xC2, 0x00, 0xBF}},
        {"lone byte just below the flag", {0xBF, 0xC1}, {0xBF, 0xC1, 0xC1}},
    };
    for (const EncodeCase& c : cases)
        EXPECT_EQ(encode(c.line), c.encoded) << c.name;
}

TEST(PcxRunLength, DecodesLiteralsRunsAndA192Literal)
{
    const Bytes data = {0xC0, 0xC3, 0x09, 0x00, 0xC1, 0xC0};
    // C0 alone is read as a literal, C3 09 gives three 09 and C1 C0 gives one C0, six bytes in
    // all.
    Bytes line(6 + PcxRunLength::LineSlack);
    const uchar* end = PcxRunLength::decodeLine(data.data(), data.data() + data.size(), line.data(), 6);
    EXPECT_EQ(end, data.data() + data.size());
    EXPECT_EQ(Bytes(line.begin(), line.begin() + 6), (Bytes{0xC0, 0x09, 0x09, 0x09, 0x00, 0xC0}));
}

TEST(PcxRunLength, DropsTheRestOfARunAtTheLineEnd)
{
    const Bytes data = {0xC5, 0x07, 0x21};
    Bytes line(4 + PcxRunLength::LineSlack);
    const uchar* next = PcxRunLength::decodeLine(data.data(), data.data() + data.size(), line.data(), 4);
    // C5 07 means five 07, but only four fit; decoding stops after the value byte, so 0x21 is left
    // to start the next line.
    EXPECT_EQ(next, data.data() + 2);
    EXPECT_EQ(Bytes(line.begin(), line.begin() + 4), repeat(0x07, 4));
}

TEST(PcxRunLength, StopsWhereTheDataEnd)
{
    // An empty stream, two literals for a three-byte line, and a count 0xC4 with no value byte
    // after it: each must give nullptr.
    const Bytes cases[] = {{}, {0x01, 0x02}, {0x01, 0xC4}};
    for (const Bytes& data : cases) {
        // An exact-size copy lets the sanitizer catch a read past the end.
        const auto copy = std::make_unique<uchar[]>(data.size());
        std::copy(data.begin(), data.end(), copy.get());
        Bytes line(3 + PcxRunLength::LineSlack);
        EXPECT_EQ(PcxRunLength::decodeLine(copy.get(), copy.get() + data.size(), line.data(), 3), nullptr)
            << data.size();
    }
}

Bytes randomLine(std::mt19937& random, int length)
{
    Bytes line;
    while (int(line.size()) < length) {
        // Half the values lie in 0xB8 to 0xC7, around the flag. One run in four is 1 to 130 long,
        // more than one count can hold, and runs are clipped to the line length.
        const uchar value = uchar(random() % 2 ? 0xB8 + random() % 16 : random());
        const int run = random() % 4 ? 1 : 1 + int(random() % 130);
        line.insert(line.end(), size_t(std::min(run, length - int(line.size()))), value);
    }
    return line;
}

TEST(PcxRunLength, EncodesRandomLinesByTheRunRule)
{
    std::mt19937 random(3);
    for (int length = 1; length <= 300; ++length) {
        const Bytes line = randomLine(random, length);
        ASSERT_EQ(encode(line), encodeByTheRule(line)) << length;
    }
}

// Lines of every length up to 200 with lone bytes, short and long runs, and bytes on both
// sides of 0xC0, encoded one after the other and decoded back line by line.
TEST(PcxRunLength, DecodingUndoesEncoding)
{
    std::mt19937 random(7);
    std::vector<Bytes> lines;
    Bytes data;
    for (int length = 1; length <= 200; ++length) {
        const Bytes line = randomLine(random, length);
        const Bytes encoded = encode(line);
        data.insert(data.end(), encoded.begin(), encoded.end());
        lines.push_back(line);
    }
    const uchar* src = data.data();
    const uchar* end = data.data() + data.size();
    for (const Bytes& line : lines) {
        Bytes decoded(line.size() + PcxRunLength::LineSlack);
        // Each call must stop exactly where the next line's encoding begins, since all lines are
        // read one after another from the same stream.
        src = PcxRunLength::decodeLine(src, end, decoded.data(), int(line.size()));
        ASSERT_NE(src, nullptr) << line.size();
        decoded.resize(line.size());
        ASSERT_EQ(decoded, line) << line.size();
    }
    // After the last line the whole stream must be used up.
    EXPECT_EQ(src, end);
}

} // namespace
