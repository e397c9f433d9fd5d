/*
 * Tests the lookup-table effects by rebuilding each curve or table in plain code and applying it
 * to every channel through RefPicture. SineLevel and contrastCurve are checked value by value
 * before the effects that use them are compared. SplitLight must equal the sine curve applied once
 * per pass, Posterize must agree between its in-place and target forms, and Saturation must match
 * its two tables built as listed. Row lengths from 1 to 70 check that the curves reach every
 * pixel.
 */
#include "EffectTestSupport.h"

#include "effects/EffectMath.h"
#include "effects/TableEffects.h"

#include <cmath>

namespace {

QImage applyCurveReference(const QImage& image, const std::function<int(int)>& curve)
{
    RefPicture picture(image);
    for (Rgb& p : picture.pixels)
        p = {curve(p.b), curve(p.g), curve(p.r)};
    return picture.toImage();
}

TEST(SineLevel, KnownValues)
{
    EXPECT_EQ(SineLevel(0), 0);
    // The level is 255 sin(c pi / 510); at 85 that is 255 sin(pi / 6) = 127.5 exactly, and this
    // tie comes out as 128.
    EXPECT_EQ(SineLevel(85), 128);
    EXPECT_EQ(SineLevel(255), 255);
}

TEST(SineLevel, MatchesLongDoubleRoundingAwayFromTheOneTie)
{
    for (int c = 0; c < 256; ++c) {
        const long double exact = 255.0L * std::sin(c * 3.14159265358979323846264338327950288L / 510.0L);
        if (c != 85) {
            // Every other level must lie at least 0.001 from a half, so rounding the long double
            // value gives an unambiguous expected result.
            ASSERT_GT(std::fabs(exact - std::floor(exact) - 0.5L), 1e-3L) << c;
            EXPECT_EQ(SineLevel(c), int(std::nearbyint(exact))) << c;
        }
        if (c != 0 && c != 255) {
            // Apart from the two ends the curve lies above the diagonal, so each pass brightens.
            EXPECT_GT(SineLevel(c), c) << c;
        }
    }
}

TEST(ContrastCurve, MatchesFormulaAtSeveralPercents)
{
    for (int percent : {-128, -100, -37, -1, 1, 25, 50, 100, 127}) {
        // The percent is scaled by 2.56 and rounded: 50 gives 128, 100 gives 256 and -37 gives
        // -95.
        const int a = int(std::nearbyint(percent * 2.56));
        const ChannelCurve curve = contrastCurve(percent);
        for (int i = 0; i < 256; ++i) {
            // Levels up to 126 move down in proportion to their distance below 128, and levels
            // from 127 up move up in proportion to their distance from 128. With a = 256, level
            // 127 becomes 127 + 256 / 256 = 128, and with a = -256 it becomes 126, as the checks
            // below confirm.
            const int expected =
                i <= 126 ? refClamp(i - ((128 - i) * a) / 256) : refClamp(i + (std::abs(i - 128) * a) / 256);
            ASSERT_EQ(curve[i], expected) << percent << " " << i;
        }
    }
    EXPECT_EQ(contrastCurve(100)[127], 128);
    EXPECT_EQ(contrastCurve(-100)[127], 126);
    // Percents above 127 must give the same curve as 127.
    EXPECT_EQ(contrastCurve(1000), contrastCurve(127));
}

TEST(TableEffects, ContrastAndSplitLightApplyTheirCurves)
{
    const QImage original = randomImage(33, 4, 5);
    for (int percent : {-100, 40, 100}) {
        QImage image = original.copy();
        ContrastEffect(image, percent);
        const ChannelCurve curve = contrastCurve(percent);
        EXPECT_TRUE(sameImage(image, applyCurveReference(original, [&](int c) { return curve[c]; }))) << percent;
    }
    // Forty passes compose forty sine lookups, so the test also checks that repeated passes are
    // not collapsed into a single one.
    for (int passes : {1, 2, 5, 40}) {
        QImage image = original.copy();
        SplitLightEffect(image, passes);
        const auto repeated = [passes](int c) {
            for (int i = 0; i < passes; ++i)
                c = SineLevel(c);
            return c;
        };
        EXPECT_TRUE(sameImage(image, applyCurveReference(original, repeated))) << passes;
    }
}

TEST(TableEffects, CurvesReachEveryPixelWhateverTheRowLength)
{
    for (int width : {1, 3, 15, 16, 17, 31, 48, 70}) {
        // Each width also seeds the random picture, so each row length gets different pixels.
        const QImage original = randomImage(width, 3, unsigned(width));
        QImage contrast = original.copy();
        ContrastEffect(contrast, 60);
        const ChannelCurve curve = contrastCurve(60);
        EXPECT_TRUE(sameImage(contrast, applyCurveReference(original, [&](int c) { return curve[c]; }))) << width;

        QImage inPlace = original.copy();
        // The in-place form and the form that writes to a separate target must give the same
        // picture.
        PosterizeEffect(inPlace, 7);
        QImage target;
        PosterizeEffect(original, target, 7);
        EXPECT_TRUE(sameImage(inPlace, target)) << width;
    }
}

// The two tables exactly as written: A of unsigned 16-bit entries, G indexed by the channel sum.
QImage saturationReference(const QImage& image, int amount)
{
    // s = amount + 255 and tableA[i] = i * s >> 8, so amount -255 makes every entry 0, and amount
    // 255 makes tableA[200] = 102000 >> 8 = 398, which still fits in 16 bits.
    const int s = amount + 255;
    std::uint16_t tableA[256];
    int tableG[768];
    for (int i = 0; i < 256; ++i)
        tableA[i] = std::uint16_t((i * s) >> 8);
    for (int t = 0; t < 768; ++t)
        tableG[t] = t / 3 - tableA[t / 3];
    RefPicture picture(image);
    for (Rgb& p : picture.pixels) {
        // The channel sum runs 0..765, inside the 768 entries.
        const int g = tableG[p.r + p.g + p.b];
        p = {refClamp(g + tableA[p.b]), refClamp(g + tableA[p.g]), refClamp(g + tableA[p.r])};
    }
    return picture.toImage();
}

TEST(TableEffects, SaturationMatchesItsTables)
{
    const QImage original = randomImage(71, 6, 6);
    for (int amount : {-255, -200, -1, 1, 100, 255}) {
        QImage image = original.copy();
        SaturationEffect(image, amount);
        EXPECT_TRUE(sameImage(image, saturationReference(original, amount))) << amount;
    }
}

// At -255 tableA is all zero, so each channel becomes the truncated mean of the three.
TEST(TableEffects, SaturationFullyNegativeIsGrey)
{
    QImage image = randomImage(19, 3, 7);
    const RefPicture original(image);
    SaturationEffect(image, -255);
    const RefPicture result(image);
    for (std::size_t i = 0; i < result.pixels.size(); ++i) {
        const Rgb& p = original.pixels[i];
        const int g = (p.b + p.g + p.r) / 3;
        ASSERT_EQ(result.pixels[i], (Rgb{g, g, g})) << i;
    }
}

TEST(TableEffects, PosterizeRoundsToStepsTiesToEven)
{
    const struct {
        int amount;
        int channel;
        int expected;
    } cases[] = {
        {1, 2, 3},       // step 3: 2/3 rounds to 1
        {1, 255, 255},   // step 3: exactly 85 steps
        {2, 255, 252},   // step 6: 42.5 ties to 42
        {2, 3, 0},       // step 6: 0.5 ties to 0
        {2, 9, 12},      // step 6: 1.5 ties to 2
        {3, 255, 255},   // step 8: 256 limited to 255
        {100, 128, 0},   // step 256: 0.5 ties to 0
        {100, 129, 255}, // step 256: rounds to 1, 256 limited to 255
    };
    // Each case reads a single entry of the curve, with no picture involved.
    for (const auto& c : cases)
        EXPECT_EQ(posterizeCurve(c.amount)[c.channel], c.expected) << c.amount << " " << c.channel;
}

TEST(TableEffects, PosterizeWritesTheCurveIntoTarget)
{
    const QImage source = randomImage(29, 5, 8);
    // A negative amount must still write its own curve into the target.
    for (int amount : {1, 13, 100, -7}) {
        QImage target;
        PosterizeEffect(source, target, amount);
        const ChannelCurve curve = posterizeCurve(amount);
        EXPECT_TRUE(sameImage(target, applyCurveReference(source, [&](int c) { return curve[c]; }))) << amount;
    }
}

TEST(TableEffects, AmountZeroAndNegativeSplitLightChangeNothing)
{
    const QImage original = randomImage(13, 3, 9);
    // Zero amounts, and SplitLight at zero or a negative number of passes, must all leave the
    // picture unchanged; Posterize runs through a target that is copied back.
    const std::function<void(QImage&)> cases[] = {
        [](QImage& i) { ContrastEffect(i, 0); },
        [](QImage& i) { SaturationEffect(i, 0); },
        [](QImage& i) { SplitLightEffect(i, 0); },
        [](QImage& i) { SplitLightEffect(i, -3); },
        [](QImage& i) {
            QImage target = i;
            PosterizeEffect(i, target, 0);
            i = target;
        },
    };
    for (const auto& apply : cases) {
        QImage image = original.copy();
        apply(image);
        EXPECT_TRUE(sameImage(image, original));
    }
}

} // namespace
