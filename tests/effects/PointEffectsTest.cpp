/*
 * Checks effects that map each pixel on its own against plain integer formulas applied through
 * RefPicture. Each PointCase pairs an effect with a per-pixel reference and a list of amounts,
 * including amounts past the natural limits and large negatives, so clamping is compared as well.
 * Solorize and ChangeRGB are wrapped to fit the shared (QImage&, int) form. Later tests cover the
 * effects without an amount, the brightness and solorize limits, and the division and clamp
 * helpers in EffectMath.
 */
#include "EffectTestSupport.h"

#include "effects/EffectMath.h"
#include "effects/PointEffects.h"

#include <functional>
#include <string>

namespace {

using Apply = std::function<void(QImage&, int)>;
using Reference = std::function<Rgb(Rgb, int)>;

struct PointCase {
    std::string name;
    Apply apply;
    Reference reference;
    std::vector<int> amounts;
};

Rgb eachChannel(Rgb p, const std::function<int(int)>& f)
{
    return {f(p.b), f(p.g), f(p.r)};
}

int grey(Rgb p)
{
    // Integer mean that truncates, so channels 1, 1 and 2 give 1.
    return (p.b + p.g + p.r) / 3;
}

std::vector<PointCase> pointCases()
{
    // Lightness moves a channel toward 255 by a/255 of the gap and Darkness toward 0 by a/255 of
    // its value: for c = 100 and a = 100, Lightness gives 100 + 15500 / 255 = 160 and Darkness
    // gives 100 - 10000 / 255 = 61. Amounts past 255 overshoot and are clamped.
    return {
        {"Lightness",
         LightnessEffect,
         [](Rgb p, int a) { return eachChannel(p, [a](int c) { return refClamp(c + (a * (255 - c)) / 255); }); },
         {1, 7, 100, 200, 254, 255, 256, 1000, -1, -100, -255, -70000}},
        {"Darkness",
         DarknessEffect,
         [](Rgb p, int a) { return eachChannel(p, [a](int c) { return refClamp(c - (a * c) / 255); }); },
         {1, 7, 100, 200, 255, 256, 400, 509, 510, 5000, -1, -300, -70000}},
        {"Brightness",
         BrightnessEffect,
         [](Rgb p, int a) { return eachChannel(p, [a](int c) { return refClamp(c + a); }); },
         {1, 17, 254, 255, 256, -1, -17, -255, -1000}},
        {"Sepia",
         SepiaEffect,
         [](Rgb p, int a) {
             // Sepia puts the grey in blue, grey + a in green and grey + 2a in red, so grey 100 at
             // a = 30 becomes {100, 130, 160}, and negative amounts tint the other way.
             const int g = grey(p);
             return Rgb{g, refClamp(g + a), refClamp(g + 2 * a)};
         },
         {1, 30, 100, 128, 255, 300, -5, -300}},
        {"Solorize",
         [](QImage& image, int a) {
             // SolorizeEffect reads a source and writes a separate target, so the wrapper writes
             // into a copy and assigns it back.
             QImage target = image;
             SolorizeEffect(image, target, a);
             image = target;
         },
         [](Rgb p, int a) {
             // The threshold falls as the amount rises: a = 50 gives 255 - 127 = 128, a = 100
             // gives 0 and inverts every pixel with grey above 0, and a = -50 gives 382, which no
             // grey can pass.
             const int threshold = 255 - (a * 255) / 100;
             return grey(p) > threshold ? eachChannel(p, [](int c) { return 255 - c; }) : p;
         },
         {1, 2, 50, 99, 100, 101, 150, -1, -50}},
        {"Color red",
         [](QImage& image, int a) { ChangeRGB(image, a, 0, 0); },
         [](Rgb p, int a) {
             // ChangeRGB takes its amounts as red, green, blue, so the single amount lands on red.
             return Rgb{p.b, p.g, refClamp(p.r + a)};
         },
         {1, 100, 255, -1, -255}},
        {"Color all",
         [](QImage& image, int a) { ChangeRGB(image, a, -a / 2, 3 * a); },
         [](Rgb p, int a) {
             // For a = 40 this adds 40 to red, -20 to green and 120 to blue, matching the call
             // order red, green, blue.
             return Rgb{refClamp(p.b + 3 * a), refClamp(p.g - a / 2), refClamp(p.r + a)};
         },
         {1, 40, 200, -40}},
    };
}

QImage applyReference(const QImage& image, const Reference& reference, int amount)
{
    RefPicture picture(image);
    for (Rgb& p : picture.pixels)
        p = reference(p, amount);
    return picture.toImage();
}

TEST(PointEffects, MatchPlainFormulasOnRandomPictures)
{
    const QImage original = randomImage(67, 5, 1);
    for (const PointCase& c : pointCases()) {
        for (int amount : c.amounts) {
            QImage image = original.copy();
            c.apply(image, amount);
            // Each amount runs on a fresh copy, so one case cannot leak into the next.
            EXPECT_TRUE(sameImage(image, applyReference(original, c.reference, amount))) << c.name << " " << amount;
        }
    }
}

TEST(PointEffects, AmountZeroChangesNothing)
{
    const QImage original = randomImage(31, 7, 2);
    for (const PointCase& c : pointCases()) {
        QImage image = original.copy();
        // For Solorize, amount 0 sets the threshold to 255, which no grey exceeds, so nothing
        // inverts.
        c.apply(image, 0);
        EXPECT_TRUE(sameImage(image, original)) << c.name;
    }
}

TEST(PointEffects, NoAmountEffectsMatchPlainFormulas)
{
    const QImage original = randomImage(45, 6, 3);
    const struct {
        const char* name;
        void (*apply)(QImage&);
        Rgb (*reference)(Rgb);
    } cases[] = {
        {"Invert", InvertEffect,
         [](Rgb p) {
             return Rgb{255 - p.b, 255 - p.g, 255 - p.r};
         }},
        {"Grayscale", GrayscaleEffect,
         [](Rgb p) {
             return Rgb{grey(p), grey(p), grey(p)};
         }},
        {"Fade", FadeEffect,
         [](Rgb p) {
             // Halving truncates, so 255 fades to 127.
             return Rgb{p.b / 2, p.g / 2, p.r / 2};
         }},
    };
    for (const auto& c : cases) {
        QImage image = original.copy();
        c.apply(image);
        RefPicture expected(original);
        for (Rgb& p : expected.pixels)
            p = c.reference(p);
        EXPECT_TRUE(sameImage(image, expected.toImage())) << c.name;
    }
}

TEST(PointEffects, BrightnessLimitsTurnWhiteAndBlack)
{
    QImage white = randomImage(9, 9, 4);
    // Every channel is at least 0, so adding 255 saturates all of them to white, and subtracting
    // 255 sends all of them to black.
    BrightnessEffect(white, 255);
    EXPECT_TRUE(sameImage(white, solidImage(9, 9, 0xFFFFFF)));
    QImage black = randomImage(9, 9, 4);
    BrightnessEffect(black, -255);
    EXPECT_TRUE(sameImage(black, solidImage(9, 9, 0x000000)));
}

TEST(PointEffects, SolorizeThresholds)
{
    // Greys 0 and 1 at amount 100 (threshold 0); greys 253 and 254 at amount 1 (threshold 253).
    const struct {
        int amount;
        std::uint32_t colour;
        std::uint32_t expected;
    } cases[] = {
        {100, 0x000000, 0xFF000000},
        {100, 0x010101, 0xFFFEFEFE},
        {1, 0xFDFDFD, 0xFFFDFDFD},
        {1, 0xFEFEFE, 0xFF010101},
    };
    for (const auto& c : cases) {
        const QImage source = solidImage(2, 2, c.colour);
        QImage target = source;
        SolorizeEffect(source, target, c.amount);
        // pixelAt returns the whole 32-bit word, which is why each expected value carries the
        // opaque 0xFF alpha byte.
        EXPECT_EQ(pixelAt(target, 1, 1), c.expected) << c.amount << " " << std::hex << c.colour;
    }
}

TEST(EffectMath, FastDivisionsMatchPlainDivisionOverEveryInput)
{
    // Covers every product of two bytes, 0..65025, for the divide by 255, and every sum of three
    // bytes, 0..765, for the divide by 3.
    for (int x = 0; x <= 255 * 255; ++x)
        ASSERT_EQ(exactDiv255(std::uint16_t(x)), x / 255) << x;
    for (std::uint32_t s = 0; s <= 3 * 255; ++s)
        ASSERT_EQ(exactDiv3(s), s / 3) << s;
}

TEST(EffectMath, ClampByte)
{
    // Values below 0 go to 0, values above 255 go to 255, and values in between pass through.
    EXPECT_EQ(ClampByte(-1), 0);
    EXPECT_EQ(ClampByte(0), 0);
    EXPECT_EQ(ClampByte(200), 200);
    EXPECT_EQ(ClampByte(256), 255);
}

} // namespace
