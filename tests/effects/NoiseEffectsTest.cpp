/*
 * Tests that both noise effects leave pictures alone at amounts of one or less, keep each channel
 * within the range drawn from the generator, and take draws in a fixed order: three per pixel
 * (blue, green, red) for colour noise and one per pixel, shared by all channels, for mono. Every
 * case builds its own EffectRandom from a fixed seed so results repeat, and the generator's range
 * and seeding are checked last.
 */
#include "EffectTestSupport.h"

#include "effects/EffectRandom.h"
#include "effects/NoiseEffects.h"

namespace {

using NoiseFn = void (*)(QImage&, int, EffectRandom&);

struct NoiseCase {
    const char* name;
    NoiseFn apply;
};

// The shared tests loop over this table, and the amount-two test tells mono apart by comparing the
// function pointer.
const NoiseCase noiseCases[] = {{"ColorNoise", ColorNoiseEffect}, {"MonoNoise", MonoNoiseEffect}};

TEST(NoiseEffects, AmountsZeroAndOneChangeNothing)
{
    const QImage original = randomImage(23, 9, 10);
    for (const NoiseCase& c : noiseCases) {
        // Amounts 0, 1 and -5 must all leave the picture unchanged, so any amount below two means
        // no noise.
        for (int n : {0, 1, -5}) {
            QImage image = original.copy();
            EffectRandom random(3);
            c.apply(image, n, random);
            EXPECT_TRUE(sameImage(image, original)) << c.name << " " << n;
        }
    }
}

TEST(NoiseEffects, AmountTwoMovesEachChannelByMinusOneOrZero)
{
    // Grey 0x808080 is 128 in every channel, and at amount two Random(2) - 1 is -1 or 0, so every
    // channel must end at 127 or 128.
    const QImage original = solidImage(40, 40, 0x808080);
    for (const NoiseCase& c : noiseCases) {
        QImage image = original.copy();
        EffectRandom random(4);
        c.apply(image, 2, random);
        bool sawMinusOne = false;
        for (const Rgb& p : RefPicture(image).pixels) {
            for (int channel : {p.b, p.g, p.r}) {
                ASSERT_TRUE(channel == 127 || channel == 128) << c.name;
                sawMinusOne = sawMinusOne || channel == 127;
            }
            if (c.apply == MonoNoiseEffect) {
                ASSERT_TRUE(p.b == p.g && p.g == p.r);
            }
        }
        // Requiring at least one 127 catches an effect that never moves any channel.
        EXPECT_TRUE(sawMinusOne) << c.name;
    }
}

TEST(NoiseEffects, FollowTheDrawsOfTheGenerator)
{
    const QImage original = randomImage(17, 4, 11);
    const int n = 300;
    QImage colour = original.copy();
    EffectRandom random(99);
    ColorNoiseEffect(colour, n, random);
    QImage mono = original.copy();
    // Reseeding to 99 lets the mono pass start from the same draws as the colour pass.
    random.reseed(99);
    MonoNoiseEffect(mono, n, random);

    EffectRandom draws(99);
    RefPicture expectedColour(original);
    for (Rgb& p : expectedColour.pixels) {
        // With n = 300, Random(300) gives 0..299 and subtracting n / 2 = 150 centres the offset on
        // -150..149; refClamp then trims results to 0..255.
        p.b = refClamp(p.b + draws.Random(n) - n / 2);
        p.g = refClamp(p.g + draws.Random(n) - n / 2);
        p.r = refClamp(p.r + draws.Random(n) - n / 2);
    }
    draws.reseed(99);
    RefPicture expectedMono(original);
    for (Rgb& p : expectedMono.pixels) {
        // One draw per pixel, added to all three channels, keeps grey pixels grey.
        const int d = draws.Random(n) - n / 2;
        p = {refClamp(p.b + d), refClamp(p.g + d), refClamp(p.r + d)};
    }
    EXPECT_TRUE(sameImage(colour, expectedColour.toImage()));
    EXPECT_TRUE(sameImage(mono, expectedMono.toImage()));
}

TEST(EffectRandom, RandomCoversExactlyItsRange)
{
    EffectRandom random(5);
    std::vector<int> counts(7);
    for (int i = 0; i < 70000; ++i) {
        const int value = random.Random(7);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 7);
        ++counts[value];
    }
    // 70000 draws over seven values expect 10000 each, and the check allows 500 either way.
    for (int count : counts)
        EXPECT_NEAR(count, 10000, 500);
    // A range of one must always give 0.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(random.Random(1), 0);
}

TEST(EffectRandom, SameSeedRepeatsClockSeedsDiffer)
{
    EffectRandom a(42);
    EffectRandom b(42);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.next(), b.next());
    // Two clockSeed calls in a row must not return the same seed.
    EXPECT_NE(EffectRandom::clockSeed(), EffectRandom::clockSeed());
}

} // namespace
