/*
 * Checks the warp effects against single-precision references that spell out each step: the
 * wrapped bilinear read, the polar angle, and the per-pixel source points of the fish-eye and
 * twist, which are then sampled. Each reference must match bit for bit, so the order of float
 * operations in them matters. SmoothStretch is checked against fixed-point values worked by hand.
 * TileEffect is checked against a SmoothStretch tile, repeated over the picture with the leftover
 * strips kept from the source, and against the cases where it only copies.
 */
#include "EffectTestSupport.h"

#include "effects/EffectMath.h"
#include "effects/WarpEffects.h"

#include <cmath>

namespace {

// The wrapped bilinear sample written out step by step, in single precision.
std::uint32_t sampleReference(const RefPicture& src, float sx, float sy)
{
    const int w = src.width, h = src.height;
    // Truncation runs toward zero, so a negative coordinate such as -0.25 gets the integer part 0
    // rather than -1.
    long long ix = (long long)std::trunc(sx);
    long long iy = (long long)std::trunc(sy);
    float wx[2], wy[2];
    if (sy >= 0) {
        wy[1] = sy - float(iy);
        wy[0] = 1.0f - wy[1];
    } else {
        // For negative coordinates the weights swap sides: at -0.25 the point's own cell gets 0.25
        // and its partner to the right gets 0.75.
        wy[0] = -(sy - float(iy));
        wy[1] = 1.0f - wy[0];
    }
    if (sx >= 0) {
        wx[1] = sx - float(ix);
        wx[0] = 1.0f - wx[1];
    } else {
        wx[0] = -(sx - float(ix));
        wx[1] = 1.0f - wx[0];
    }
    // A negative cell wraps to (w - 1) - (|ix| mod w): with w = 2, ix = -2 becomes 1. Cells past
    // the last one wrap to ix mod w.
    if (ix < 0)
        ix = (w - 1) - ((-ix) % w);
    else if (ix > w - 1)
        ix = ix % w;
    if (iy < 0)
        iy = (h - 1) - ((-iy) % h);
    else if (iy > h - 1)
        iy = iy % h;
    float sb = 0.0f, sg = 0.0f, sr = 0.0f;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            // A partner past the last row or column becomes h - iy - j or w - ix - i, which for
            // the last cell is 0, so it wraps to the first.
            const long long row = iy + j < h ? iy + j : h - iy - j;
            const long long col = ix + i < w ? ix + i : w - ix - i;
            const float weight = wx[i] * wy[j];
            const Rgb& p = src.at(int(col), int(row));
            sb = sb + float(p.b) * weight;
            sg = sg + float(p.g) * weight;
            sr = sr + float(p.r) * weight;
        }
    }
    // Each channel is rounded to the nearest integer and packed with opaque alpha, red in bits
    // 16..23 and blue in the low byte.
    return 0xFF000000u | std::uint32_t(std::nearbyint(sr)) << 16 | std::uint32_t(std::nearbyint(sg)) << 8
        | std::uint32_t(std::nearbyint(sb));
}

float polarAngleReference(float x, float y)
{
    const float pi = 3.14159265358979323846f;
    // On the vertical axis the angle is +pi/2 for y > 0 and -pi/2 otherwise, so the origin gives
    // -pi/2.
    if (x == 0.0f)
        return y > 0.0f ? pi / 2.0f : -(pi / 2.0f);
    // The atan is taken in double and narrowed to float; adding pi for x < 0 makes the angles run
    // from -pi/2 to 3pi/2.
    float angle = float(std::atan(double(y / x)));
    if (x < 0.0f)
        angle = angle + pi;
    return angle;
}

QImage fishEyeReference(const QImage& image, int a)
{
    const RefPicture src(image);
    QImage out = image.copy();
    const float cx = float(src.width) / 2.0f, cy = float(src.height) / 2.0f;
    // The fish-eye centre is width / 2 and height / 2, unlike the twist, which uses (size - 1) /
    // 2.
    const float radius = float(src.width * a);
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            const float dx = float(x) - cx, dy = float(y) - cy;
            const float r = std::sqrt(dx * dx + dy * dy);
            float sx = cx, sy = cy;
            if (r != 0.0f && 1.0f - r / radius != 0.0f) {
                // The source distance is (1 / (1 - r/R) - 1) R / 2. With R = 2, r = 0.5 reads from
                // 0.33 and r = 1 from 1, so points inside R/2 read from nearer the centre and
                // points beyond read from farther out. At r = R the divisor is zero and the pixel
                // takes the centre, and past R the distance turns negative and reads from the
                // opposite side.
                const float rp = (1.0f / (1.0f - r / radius) - 1.0f) * (radius / 2.0f);
                sx = cx + dx * rp / r;
                sy = cy + dy * rp / r;
            }
            reinterpret_cast<std::uint32_t*>(out.scanLine(y))[x] = sampleReference(src, sx, sy);
        }
    }
    return out;
}

QImage twistReference(const QImage& image, int a)
{
    const RefPicture src(image);
    QImage out = image.copy();
    // k = 201 - 2a gives 199 at a = 1, 1 at a = 100 and 241 at a = -20, so larger amounts turn the
    // angle faster with distance.
    const float k = float(201 - 2 * a);
    const float cx = float(src.width - 1) / 2.0f, cy = float(src.height - 1) / 2.0f;
    const float halfPi = 3.14159265358979323846f / 2.0f;
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            const float dx = float(x) - cx, dy = float(y) - cy;
            const float r = std::sqrt(dx * dx + dy * dy);
            float sx = cx, sy = cy;
            if (r != 0.0f) {
                // The added half pi is the quarter turn that TurnsAQuarterTurn looks for.
                const float theta = polarAngleReference(dx, dy) - r / k + halfPi;
                sx = cx + r * float(std::cos(double(theta)));
                sy = cy + r * float(std::sin(double(theta)));
            }
            reinterpret_cast<std::uint32_t*>(out.scanLine(y))[x] = sampleReference(src, sx, sy);
        }
    }
    return out;
}

TEST(WrappedSample, HandComputedWeights)
{
    // Blue 0, 100 / 200, 40. At (0.25, 0.5): 0*.375 + 200*.375 + 100*.125 + 40*.125 = 92.5 -> 92.
    QImage image(2, 2, QImage::Format_RGB32);
    auto* top = reinterpret_cast<std::uint32_t*>(image.scanLine(0));
    auto* bottom = reinterpret_cast<std::uint32_t*>(image.scanLine(1));
    top[0] = 0xFF000000;
    top[1] = 0xFF000064;
    bottom[0] = 0xFF0000C8;
    bottom[1] = 0xFF000028;
    // Masking with 0xFF keeps only the blue channel that the comment works out.
    EXPECT_EQ(wrappedSample(image, 0.25f, 0.5f) & 0xFF, 92u);
    // At -2.25: ix = -2 wraps to (W - 1) - (2 mod W) = 1, weights -(-0.25) = 0.25 and 0.75, and
    // the right partner of column 1 is W - 1 - 1 = 0. Row 0: 100 * .25 + 0 * .75 = 25.
    EXPECT_EQ(wrappedSample(image, -2.25f, 0.0f) & 0xFF, 25u);
    // At -0.25: ix = 0 stays; 0 * .25 + 100 * .75 = 75.
    EXPECT_EQ(wrappedSample(image, -0.25f, 0.0f) & 0xFF, 75u);
}

TEST(WrappedSample, MatchesReferenceEverywhereAroundThePicture)
{
    const QImage image = randomImage(7, 5, 30);
    const RefPicture src(image);
    // The coordinates cover whole and fractional negatives, both edges of the 7 x 5 picture, and
    // points far outside it on both sides.
    const float coords[] = {-1000.75f, -15.5f, -7.0f, -6.99f, -1.0f, -0.5f, -0.01f, 0.0f,    0.3f,
                            3.5f,      4.0f,   4.75f, 5.0f,   6.5f,  7.0f,  13.2f,  999.125f};
    for (float sx : coords) {
        for (float sy : coords)
            ASSERT_EQ(wrappedSample(image, sx, sy), sampleReference(src, sx, sy)) << sx << "," << sy;
    }
}

TEST(WrappedSample, HugeCoordinatesWrapExactly)
{
    const QImage image = randomImage(7, 3, 31);
    for (float s : {1e20f, -1e20f, 3.0e38f, 2147483648.0f, -2147483648.0f}) {
        // These coordinates are whole numbers, and going through double into a 128-bit integer
        // keeps the remainder exact even for 3e38, far past the 64-bit range.
        const auto magnitude = (unsigned __int128)(double)std::fabs(s);
        const int m = int(magnitude % 7);
        // A whole negative coordinate puts all the weight on the right partner.
        const int ix = s < 0 ? 6 - m : m;
        // The right partner of the last column wraps to column 0, as in the reference.
        const int column = s < 0 ? (ix + 1 < 7 ? ix + 1 : 7 - ix - 1) : ix;
        EXPECT_EQ(wrappedSample(image, s, 1.0f), pixelAt(image, column, 1)) << s;
    }
}

TEST(PolarAngle, QuadrantsAndAxes)
{
    EXPECT_EQ(PolarAngle(0.0f, 1.0f), HalfPiF);
    EXPECT_EQ(PolarAngle(0.0f, 0.0f), -HalfPiF);
    EXPECT_EQ(PolarAngle(0.0f, -2.0f), -HalfPiF);
    EXPECT_EQ(PolarAngle(1.0f, 1.0f), float(std::atan(1.0)));
    EXPECT_EQ(PolarAngle(-1.0f, 1.0f), float(std::atan(-1.0)) + PiF);
    EXPECT_EQ(PolarAngle(-1.0f, -1.0f), float(std::atan(1.0)) + PiF);
}

TEST(FishEyeEffect, MatchesReference)
{
    // The sizes include a single pixel, a single column, a single row and a tall strip, and each
    // size seeds a different random picture.
    for (auto [w, h] : {std::pair{1, 1}, {2, 2}, {1, 7}, {9, 2}, {31, 23}, {3, 40}}) {
        const QImage source = randomImage(w, h, unsigned(w * 31 + h));
        for (int a : {1, 2, 5, 10, -3}) {
            QImage target;
            FishEyeEffect(source, target, a);
            EXPECT_TRUE(sameImage(target, fishEyeReference(source, a))) << w << "x" << h << " a=" << a;
        }
    }
}

TEST(FishEyeEffect, PoleTakesTheCentre)
{
    // W = 2, amount 1: R = 2, and (1, 6) lies at distance 2 below the centre (1, 4).
    const QImage source = randomImage(2, 8, 32);
    // fishEyeSource takes width, height, amount, then x and y; here r equals R, so the divisor is
    // zero and the point maps to the centre.
    const SamplePoint pole = fishEyeSource(2, 8, 1, 1, 6);
    EXPECT_EQ(pole.x, 1.0f);
    EXPECT_EQ(pole.y, 4.0f);
    QImage target;
    FishEyeEffect(source, target, 1);
    // The centre (1, 4) is a whole pixel, so all the weight falls on it and the copy is exact.
    EXPECT_EQ(pixelAt(target, 1, 6), pixelAt(source, 1, 4));
}

TEST(TwistEffect, MatchesReference)
{
    for (auto [w, h] : {std::pair{1, 1}, {2, 2}, {1, 7}, {9, 2}, {31, 23}, {40, 3}}) {
        const QImage source = randomImage(w, h, unsigned(w * 17 + h));
        for (int a : {1, 50, 100, -20}) {
            QImage target;
            TwistEffect(source, target, a);
            EXPECT_TRUE(sameImage(target, twistReference(source, a))) << w << "x" << h << " a=" << a;
        }
    }
}

TEST(TwistEffect, TurnsAQuarterTurn)
{
    // Horizontal stripes (blue = 2 * row) read a quarter turn round come out vertical near the
    // centre, where the swirl is still small.
    QImage source(101, 101, QImage::Format_RGB32);
    for (int y = 0; y < 101; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(source.scanLine(y));
        for (int x = 0; x < 101; ++x)
            row[x] = 0xFF000000u | std::uint32_t(2 * y);
    }
    QImage target;
    TwistEffect(source, target, 1);
    for (int d = 1; d <= 5; ++d) {
        // A pixel to the right of the centre reads from the row below it, so its blue is 2 (50 +
        // d). A pixel below the centre reads from the centre row, giving 100. The tolerance of 1
        // absorbs the small extra turn of r / 199.
        EXPECT_NEAR(int(pixelAt(target, 50 + d, 50) & 0xFF), 100 + 2 * d, 1) << d;
        EXPECT_NEAR(int(pixelAt(target, 50, 50 + d) & 0xFF), 100, 1) << d;
        EXPECT_NEAR(int(pixelAt(target, 50 - d, 50) & 0xFF), 100 - 2 * d, 1) << d;
    }
}

TEST(SmoothStretch, HandComputedFixedPoint)
{
    // 3 x 1 to 4 x 1: xstep 16384, so columns 0, 1/2, 1, 3/2 of the source.
    QImage wide(3, 1, QImage::Format_RGB32);
    auto* row = reinterpret_cast<std::uint32_t*>(wide.scanLine(0));
    row[0] = 0xFF000000;
    row[1] = 0xFF000065;
    row[2] = 0xFF0000FF;
    QImage stretched(4, 1, QImage::Format_RGB32);
    SmoothStretch(wide, stretched);
    EXPECT_EQ(pixelAt(stretched, 0, 0), 0xFF000000u);
    // Halfway samples truncate: between 0 and 0x65 (101) gives 50 (0x32), and between 101 and 255
    // gives 178 (0xB2).
    EXPECT_EQ(pixelAt(stretched, 1, 0), 0xFF000032u);
    EXPECT_EQ(pixelAt(stretched, 2, 0), 0xFF000065u);
    EXPECT_EQ(pixelAt(stretched, 3, 0), 0xFF0000B2u);

    // 1 x 2 to 1 x 3: ystep 10922; 255 * 10922 >> 15 = 84, 255 * 21844 >> 15 = 169.
    QImage tall(1, 2, QImage::Format_RGB32);
    reinterpret_cast<std::uint32_t*>(tall.scanLine(0))[0] = 0xFF000000;
    reinterpret_cast<std::uint32_t*>(tall.scanLine(1))[0] = 0xFF0000FF;
    QImage taller(1, 3, QImage::Format_RGB32);
    SmoothStretch(tall, taller);
    EXPECT_EQ(pixelAt(taller, 0, 0), 0xFF000000u);
    EXPECT_EQ(pixelAt(taller, 0, 1), 0xFF000054u);
    // The hand-worked values 84 and 169 appear here as 0x54 and 0xA9.
    EXPECT_EQ(pixelAt(taller, 0, 2), 0xFF0000A9u);
}

TEST(TileEffect, OneIsAResampledCopy)
{
    const QImage source = randomImage(40, 30, 33);
    QImage target;
    // At amount 1 the single tile is the whole picture run through SmoothStretch, and the check
    // that target differs from source shows that resampling changes pixels.
    TileEffect(source, target, 1);
    QImage stretched(40, 30, QImage::Format_RGB32);
    SmoothStretch(source, stretched);
    EXPECT_TRUE(sameImage(target, stretched));
    EXPECT_FALSE(sameImage(target, source));
}

TEST(TileEffect, RepeatsTheTileAndKeepsTheStrips)
{
    const QImage source = randomImage(20, 16, 34);
    QImage target;
    TileEffect(source, target, 3);
    // 20 / 3 and 16 / 3 give 6 x 5 tiles covering 18 x 15; the last two columns and the last row
    // must keep the source pixels.
    QImage tile(6, 5, QImage::Format_RGB32);
    SmoothStretch(source, tile);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool tiled = x < 18 && y < 15;
            ASSERT_EQ(pixelAt(target, x, y), tiled ? pixelAt(tile, x % 6, y % 5) : pixelAt(source, x, y))
                << x << "," << y;
        }
    }
}

TEST(TileEffect, TilesUnderFivePixelsOrAmountsBelowOneLeaveACopy)
{
    const struct {
        int width;
        int height;
        int amount;
    } cases[] = {{49, 60, 10}, {60, 49, 10}, {30, 30, -2}, {1, 1, 1}, {4, 40, 1}};
    for (const auto& c : cases) {
        const QImage source = randomImage(c.width, c.height, 35);
        QImage target = solidImage(3, 3, 0);
        TileEffect(source, target, c.amount);
        EXPECT_TRUE(sameImage(target, source)) << c.width << "x" << c.height << " n=" << c.amount;
    }
}

TEST(TwoRasterEffects, AmountZeroLeavesTargetUntouched)
{
    const QImage source = randomImage(12, 12, 36);
    const QImage copy = source.copy();
    // The cast picks the TileEffect overload that takes a source and a target. At amount 0 each
    // effect must leave the preloaded target exactly as it was.
    for (auto effect : {FishEyeEffect, TwistEffect, static_cast<void (*)(const QImage&, QImage&, int)>(TileEffect)}) {
        QImage target = copy.copy();
        effect(source, target, 0);
        EXPECT_TRUE(sameImage(target, copy));
    }
}

} // namespace
