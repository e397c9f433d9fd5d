/*
 * Checks RasterPyramid: halved averages each 2×2 block per channel with rounding, repeating an odd
 * last row or column, and levelFor picks a level from the scale. level builds and caches halved
 * levels and must match stepwise halving. It rebuilds them after any write to the raster, but not
 * when the raster is unchanged.
 */
#include "image/RasterPyramid.h"
#include "support/PatternedPicture.h"

#include <gtest/gtest.h>

namespace {

QImage fromRows(std::initializer_list<std::initializer_list<QRgb>> rows)
{
    // The width comes from the first row; every row is expected to be that long.
    QImage image(int(rows.begin()->size()), int(rows.size()), QImage::Format_RGB32);
    int y = 0;
    for (const auto& row : rows) {
        int x = 0;
        for (const QRgb pixel : row)
            image.setPixel(x++, y, pixel);
        ++y;
    }
    return image;
}

} // namespace

// Each channel is the rounded mean of its four, alone; an odd edge is taken with itself.
TEST(RasterPyramid, HalvingTakesTheRoundedMeanOfFourPerChannel)
{
    const QImage source = fromRows({
        {0xFF000000, 0xFF010203, 0xFFFFFFFF},
        {0xFF020202, 0xFF020202, 0xFF000000},
        {0xFF0A141E, 0xFFFFFFFF, 0xFF808080},
    });
    const QImage half = RasterPyramid::halved(source);
    ASSERT_EQ(half.size(), QSize(2, 2));
    // Red 0+1+2+2=5, (5+2)/4=1; green 0+2+2+2=6, (6+2)/4=2; blue 0+3+2+2=7, (7+2)/4=2.
    EXPECT_EQ(half.pixel(0, 0), 0xFF010202u) << "red 5/4, green 6/4 and blue 7/4, rounded";
    EXPECT_EQ(half.pixel(1, 0), 0xFF808080u) << "the last column with itself: (255+255+0+0)/4";
    // 0x0A141E and white, each taken twice: red (10+255)·2+2=532, /4=133=0x85; green
    // 552/4=138=0x8A; blue 572/4=143=0x8F.
    EXPECT_EQ(half.pixel(0, 1), 0xFF858A8Fu) << "the last row with itself";
    EXPECT_EQ(half.pixel(1, 1), 0xFF808080u);

    // A wide picture, halved many pixels at a time, against the mean taken one by one.
    const QImage wide = patterned(37, 6);
    const QImage reduced = RasterPyramid::halved(wide);
    for (int y = 0; y < reduced.height(); ++y) {
        for (int x = 0; x < reduced.width(); ++x) {
            // With width 37 the last pair clamps to column 36; 6 rows need no clamp.
            const int x1 = std::min(2 * x + 1, wide.width() - 1);
            const QRgb p[4] = {wide.pixel(2 * x, 2 * y), wide.pixel(x1, 2 * y), wide.pixel(2 * x, 2 * y + 1),
                               wide.pixel(x1, 2 * y + 1)};
            const auto mean = [&p](int (*channel)(QRgb)) {
                // Adding 2 before dividing by 4 rounds a half up.
                return (channel(p[0]) + channel(p[1]) + channel(p[2]) + channel(p[3]) + 2) / 4;
            };
            ASSERT_EQ(reduced.pixel(x, y), qRgb(mean(qRed), mean(qGreen), mean(qBlue))) << x << ", " << y;
        }
    }
}

TEST(RasterPyramid, LevelsAreChosenByScaleDownToASmallSide)
{
    // Level n is reached once the scale is at most 1/2ⁿ, so 0.51 stays at 0 and 0.5 moves to 1;
    // for 300×200 the level stops growing at 3.
    const std::pair<double, int> cases[] = {{2.0, 0},  {1.0, 0},  {0.51, 0},  {0.5, 1},  {0.3, 1},
                                            {0.25, 2}, {0.13, 2}, {0.125, 3}, {0.001, 3}};
    for (const auto& [scale, level] : cases)
        EXPECT_EQ(RasterPyramid::levelFor({300, 200}, scale), level) << scale;
    EXPECT_EQ(RasterPyramid::levelFor({64, 40}, 0.01), 0) << "a small picture has no levels";
}

// A level asked for first is made from the raster directly, row by row: it must be the level
// that halving step by step gives, odd sizes included.
TEST(RasterPyramid, ALevelMadeDirectlyIsTheOneHalvingStepByStepGives)
{
    const QImage raster = patterned(301, 203);
    const QImage second = RasterPyramid::halved(RasterPyramid::halved(raster));
    const QImage third = RasterPyramid::halved(second);
    RasterPyramid pyramid;
    EXPECT_EQ(pyramid.level(raster, 3), third);
    // Each halving rounds up: 301×203 → 151×102 → 76×51 → 38×26.
    EXPECT_EQ(pyramid.level(raster, 3).size(), QSize(38, 26));
    EXPECT_EQ(pyramid.level(raster, 2), second) << "a finer level asked for later";
    EXPECT_EQ(pyramid.level(raster, 3), third);
}

TEST(RasterPyramid, FollowsAnyWriteToTheRasterAndNothingElse)
{
    RasterPyramid pyramid;
    QImage raster = patterned(300, 200);
    // An equal bits pointer shows the cached level image was handed back, not rebuilt.
    const uchar* kept = pyramid.level(raster, 1).constBits();
    EXPECT_EQ(pyramid.level(raster, 1).constBits(), kept) << "an unchanged raster is not halved again";
    for (const int y : {10, 11}) {
        // Columns 20–21 of rows 10–11 form one whole block, so level 1 pixel (10, 5) turns exactly
        // white.
        reinterpret_cast<QRgb*>(raster.scanLine(y))[20] = 0xFFFFFFFF;
        reinterpret_cast<QRgb*>(raster.scanLine(y))[21] = 0xFFFFFFFF;
    }
    EXPECT_EQ(pyramid.level(raster, 1).pixel(10, 5), 0xFFFFFFFFu);
    EXPECT_EQ(pyramid.level(raster, 1), RasterPyramid::halved(raster));
    EXPECT_EQ(pyramid.level(raster, 2), RasterPyramid::halved(RasterPyramid::halved(raster)));
}
