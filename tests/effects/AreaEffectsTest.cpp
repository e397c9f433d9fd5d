/*
 * Checks the mosaic, emboss and spot-light effects and the trace effect against small reference
 * formulas written out here, comparing whole pictures with sameImage. The mosaic and emboss
 * expectations read only from an untouched RefPicture of the original, so these effects must not
 * let rewritten pixels feed later ones. TraceEffect is compared with traceReference, a
 * pass-by-pass trace, across tiny and odd sizes, and the tests fix which pass counts give
 * different pictures.
 */
#include "EffectTestSupport.h"

#include "effects/AreaEffects.h"
#include "effects/TraceEffect.h"

#include <climits>

namespace {

TEST(MosaicEffect, BlocksTakeTheirTopLeftColour)
{
    const QImage original = randomImage(23, 17, 20);
    // The sizes include 23 and 17, the picture's own sides, and 24 and INT_MAX, which are larger
    // than both. With those two, x / n * n is 0 for every pixel, so the whole picture takes pixel
    // (0, 0). With n = 10, pixel (15, 12) takes (10, 10).
    for (int n : {2, 3, 10, 17, 23, 24, INT_MAX}) {
        QImage image = original.copy();
        MosaicEffect(image, n);
        const RefPicture source(original);
        RefPicture expected(original);
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < expected.width; ++x)
                expected.at(x, y) = source.at(x / n * n, y / n * n);
        }
        EXPECT_TRUE(sameImage(image, expected.toImage())) << n;
    }
}

TEST(MosaicEffect, OneZeroAndNegativeChangeNothing)
{
    const QImage original = randomImage(8, 8, 21);
    // Block sizes below 2 must leave every byte as it was.
    for (int n : {1, 0, -2}) {
        QImage image = original.copy();
        MosaicEffect(image, n);
        EXPECT_TRUE(sameImage(image, original)) << n;
    }
}

TEST(EmbossEffect, AveragesWithInversePartnerBelowRight)
{
    const QImage original = randomImage(19, 7, 22);
    QImage image = original.copy();
    EmbossEffect(image);
    const RefPicture source(original);
    RefPicture expected(original);
    // The last row and the last three columns have no partner at (x + 3, y + 1), so the
    // expectation keeps them as in the original.
    for (int y = 0; y + 1 < expected.height; ++y) {
        for (int x = 0; x + 3 < expected.width; ++x) {
            const Rgb c = source.at(x, y);
            const Rgb partner = source.at(x + 3, y + 1);
            // Rgb is ordered b, g, r, and division truncates. For example, c.b = 100 with
            // partner.b = 60 gives ((255 - 60) + 100) / 2 = 147.
            expected.at(x, y) = {((255 - partner.b) + c.b) / 2, ((255 - partner.g) + c.g) / 2,
                                 ((255 - partner.r) + c.r) / 2};
        }
    }
    EXPECT_TRUE(sameImage(image, expected.toImage()));
}

TEST(SpotLightEffect, KeepsTheEllipseInsideItsOutline)
{
    // On 5 x 5 only the four corners lie outside; the outline takes the rest of the border.
    QImage image = randomImage(5, 5, 23);
    const QImage original = image.copy();
    SpotLightEffect(image);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool kept = x >= 1 && x <= 3 && y >= 1 && y <= 3;
            EXPECT_EQ(pixelAt(image, x, y), kept ? pixelAt(original, x, y) : 0xFF000000u) << x << "," << y;
        }
    }
}

TEST(SpotLightEffect, WidePictureIsSymmetricWithBlackCorners)
{
    QImage image = solidImage(40, 12, 0xFFFFFF);
    SpotLightEffect(image);
    // Each pixel is paired with (39 - x, 11 - y), its half-turn about the centre. ASSERT stops at
    // the first pixel that breaks the symmetry.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(pixelAt(image, x, y), pixelAt(image, 39 - x, 11 - y)) << x << "," << y;
    }
    EXPECT_EQ(pixelAt(image, 0, 0), 0xFF000000u);
    EXPECT_EQ(pixelAt(image, 0, 6), 0xFF000000u);
    // The top middle pixel is black, so the darkened area reaches the top edge at mid-width.
    EXPECT_EQ(pixelAt(image, 20, 0), 0xFF000000u);
    EXPECT_EQ(pixelAt(image, 20, 6), 0xFFFFFFFFu);
    // Pixel (2, 6) is near the left edge on the middle row and is still inside the light.
    EXPECT_EQ(pixelAt(image, 2, 6), 0xFFFFFFFFu);
}

// The trace exactly as described: FirstFound and Ref kept over all passes, every pass run.
QImage traceReference(const QImage& image, int n)
{
    // The classes are computed once from the original, before anything is painted, so blackening a
    // pixel never changes which neighbours count as different.
    const int w = image.width(), h = image.height();
    std::vector<int> index(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            index[std::size_t(y) * w + x] = traceClass(pixelAt(image, x, y));
    }
    RefPicture picture(image);
    bool firstFound = false;
    int ref = 0;
    const auto I = [&](int x, int y) { return index[std::size_t(y) * w + x]; };
    // The first in-range neighbour pair of different classes fixes ref as q's class and blackens
    // p. After that, p is blackened unless its class equals ref, in which case q is blackened
    // instead.
    const auto edge = [&](int px, int py, int qx, int qy) {
        if (qx < 0 || qx >= w || qy < 0 || qy >= h || I(qx, qy) == I(px, py))
            return;
        if (!firstFound) {
            ref = I(qx, qy);
            firstFound = true;
            picture.at(px, py) = {0, 0, 0};
        } else if (I(px, py) != ref) {
            picture.at(px, py) = {0, 0, 0};
        } else {
            picture.at(qx, qy) = {0, 0, 0};
        }
    };
    // firstFound and ref carry over across passes. Pass 1 runs only the forward sweep, and each
    // later pass runs the forward sweep and then the backward one.
    for (int pass = 1; pass <= n; ++pass) {
        for (int y = 0; y <= h - 2; ++y) {
            int x = 0;
            // A do-while runs at least once, so x = 0 is compared even when w - 2 is 0 or less.
            // Otherwise it stops at x = w - 3, so for w >= 3 the last column is never reached by
            // the forward sweep.
            do {
                edge(x, y, x + 1, y);
                edge(x, y, x, y + 1);
                ++x;
            } while (x < w - 2);
        }
        if (pass >= 2) {
            for (int y = h - 1; y >= 1; --y) {
                int x = w - 1;
                // The sweep runs rows h - 1 down to 1 and x from w - 1 down to 2, and at least
                // once per row. On a one-wide picture, x - 1 is -1, which edge skips as out of
                // range.
                do {
                    edge(x, y, x - 1, y);
                    edge(x, y, x, y - 1);
                    --x;
                } while (x >= 2);
            }
        }
    }
    return picture.toImage();
}

TEST(TraceEffect, MatchesEveryPassOfTheLiteralTrace)
{
    // In the one-pixel rows and columns, the do-while bodies reach neighbours outside the picture,
    // and edge must skip these.
    for (auto [w, h] : {std::pair{1, 1}, {1, 6}, {6, 1}, {2, 2}, {3, 3}, {2, 9}, {31, 17}}) {
        const QImage original = patchyImage(w, h, unsigned(w * 7 + h));
        for (int n : {1, 2, 3, 5}) {
            QImage image = original.copy();
            TraceEffect(image, n);
            EXPECT_TRUE(sameImage(image, traceReference(original, n))) << w << "x" << h << " n=" << n;
        }
    }
}

TEST(TraceEffect, FiveEqualsTwoAndOneDiffers)
{
    const QImage original = patchyImage(40, 30, 24);
    QImage one = original.copy(), two = original.copy(), five = original.copy();
    TraceEffect(one, 1);
    TraceEffect(two, 2);
    TraceEffect(five, 5);
    // Passes beyond the second must change nothing on this picture, while the backward sweep added
    // from pass 2 on must change something.
    EXPECT_TRUE(sameImage(five, two));
    EXPECT_FALSE(sameImage(one, two));
}

TEST(TraceEffect, RefComesFromTheBackwardSweepWhenTheForwardOneFindsNoEdge)
{
    // Only the last column differs, and the forward sweep never compares it.
    QImage image = solidImage(4, 3, 0x808080);
    // Column 3 is set to opaque red by writing the 32-bit word straight into the row.
    for (int y = 0; y < 3; ++y)
        reinterpret_cast<std::uint32_t*>(image.scanLine(y))[3] = 0xFFFF0000u;
    QImage once = image.copy();
    TraceEffect(once, 1);
    // The forward sweep only compares columns 0 to 2, so one pass finds no edge and leaves the
    // picture as it was.
    EXPECT_TRUE(sameImage(once, image));
    QImage twice = image.copy();
    TraceEffect(twice, 2);
    EXPECT_TRUE(sameImage(twice, traceReference(image, 2)));
    EXPECT_FALSE(sameImage(twice, image));
}

TEST(TraceEffect, ClassesPutLikeColoursTogether)
{
    // These checks fix only that near colours share a class and distant ones do not. They fix no
    // class values.
    EXPECT_EQ(traceClass(0xFF101010), traceClass(0xFF121314));
    EXPECT_NE(traceClass(0xFF101010), traceClass(0xFFF0F0F0));
    EXPECT_EQ(traceClass(0xFFFF0000), traceClass(0xFFF80505));
    EXPECT_NE(traceClass(0xFFFF0000), traceClass(0xFF0000FF));
}

} // namespace
