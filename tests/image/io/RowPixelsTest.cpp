// The row conversions take a vector path for the middle of a row and a plain one for its ends:
// every width must give the plain per-pixel result and touch nothing outside the row.
#include "image/io/RowPixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uchar> patternBytes(int count)
{
    std::vector<uchar> bytes(size_t(count), 0);
    for (int i = 0; i < count; ++i)
        bytes[size_t(i)] = uchar(i * 37 + 11);
    return bytes;
}

class RowPixelsTest : public ::testing::TestWithParam<int> {};

TEST_P(RowPixelsTest, ThreeByteRowsGiveOpaquePixelsBothWays)
{
    const int width = GetParam();
    const std::vector<uchar> bytes = patternBytes(3 * width);
    const size_t pixels = size_t(width);
    std::vector<QRgb> fromRgb(pixels), fromBgr(pixels);
    packRgb(bytes.data(), fromRgb.data(), width);
    packBgr(bytes.data(), fromBgr.data(), width);
    for (int x = 0; x < width; ++x) {
        const uchar* p = bytes.data() + 3 * x;
        ASSERT_EQ(fromRgb[size_t(x)], qRgb(p[0], p[1], p[2])) << "RGB pixel " << x;
        ASSERT_EQ(fromBgr[size_t(x)], qRgb(p[2], p[1], p[0])) << "BGR pixel " << x;
    }

    // Back to B, G, R with the alpha dropped, exactly 3 * width bytes.
    std::vector<QRgb> translucent(fromBgr);
    for (QRgb& pixel : translucent)
        pixel &= 0x7FFFFFFFu;
    std::vector<uchar> unpacked(size_t(3 * width), 0);
    unpackBgr(translucent.data(), unpacked.data(), width);
    EXPECT_EQ(unpacked, bytes);
}

INSTANTIATE_TEST_SUITE_P(Widths, RowPixelsTest, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 6000));

} // namespace
