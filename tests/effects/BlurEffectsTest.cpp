/*
 * Checks BlurEffect and SplitBlurEffect against reference loops that work in place on a
 * RefPicture, so each pixel reads neighbours already rewritten earlier in the same pass.
 * Hand-worked rows pin that reading order down, and random pictures of several sizes and amounts
 * compare whole results. blueRows and blueOfRow set and read only the blue channel, with red and
 * green left at zero.
 */
#include "EffectTestSupport.h"

#include "effects/BlurEffects.h"

namespace {

QImage blueRows(const std::vector<std::vector<int>>& rows)
{
    // The width comes from the first row, so rows must be non-empty and of equal length.
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            reinterpret_cast<std::uint32_t*>(image.scanLine(y))[x] = 0xFF000000u | std::uint32_t(rows[y][x]);
    }
    return image;
}

std::vector<int> blueOfRow(const QImage& image, int y)
{
    std::vector<int> blue;
    for (int x = 0; x < image.width(); ++x)
        blue.push_back(int(pixelAt(image, x, y) & 0xFF));
    return blue;
}

// In place, visiting rows top-down and pixels left to right, reading the picture as it stands.
QImage blurReference(const QImage& image, int n)
{
    RefPicture p(image);
    for (int pass = 0; pass < n; ++pass) {
        // Border rows and columns are never written, and pictures under 3 wide or high stay
        // unchanged. The pixels above and to the left already hold this pass's values.
        for (int y = 1; y <= p.height - 2; ++y) {
            for (int x = 1; x <= p.width - 2; ++x) {
                const Rgb u = p.at(x, y - 1), d = p.at(x, y + 1), l = p.at(x - 1, y), r = p.at(x + 1, y);
                p.at(x, y) = {(u.b + d.b + l.b + r.b) / 4, (u.g + d.g + l.g + r.g) / 4, (u.r + d.r + l.r + r.r) / 4};
            }
        }
    }
    return p.toImage();
}

QImage splitBlurReference(const QImage& image, int a)
{
    RefPicture p(image);
    const int w = p.width, h = p.height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // When y - a falls off the top, the row itself is used. When y + a falls off the
            // bottom, h - y is used, and that equals h only at y = 0, where it is pulled to h - 1.
            // For example, h = 6, a = 5, y = 2 gives yb = 4.
            const int ya = y - a >= 0 ? y - a : y;
            int yb = y + a < h ? y + a : h - y;
            if (yb == h)
                yb = h - 1;
            const int xl = x - a >= 0 ? x - a : x;
            int xr = x + a < w ? x + a : w - x;
            if (xr == w)
                xr = w - 1;
            // The four corners of the box are averaged. Corners visited earlier in this loop give
            // their new values.
            const Rgb p1 = p.at(xl, ya), p2 = p.at(xl, yb), p3 = p.at(xr, ya), p4 = p.at(xr, yb);
            p.at(x, y) = {(p1.b + p2.b + p3.b + p4.b) / 4, (p1.g + p2.g + p3.g + p4.g) / 4,
                          (p1.r + p2.r + p3.r + p4.r) / 4};
        }
    }
    return p.toImage();
}

TEST(BlurEffect, ReadsLeftAndAboveAsRewritten)
{
    QImage image = blueRows({{0, 100, 200, 0}, {0, 0, 0, 0}, {0, 40, 80, 0}});
    BlurEffect(image, 1);
    // (100 + 40 + 0 + 0) / 4 = 35, then (200 + 80 + 35 + 0) / 4 = 78. The 78 comes out only if the
    // left neighbour is read after it was rewritten.
    EXPECT_EQ(blueOfRow(image, 1), (std::vector<int>{0, 35, 78, 0}));
}

TEST(BlurEffect, MatchesInPlaceReference)
{
    for (auto [w, h] : {std::pair{3, 3}, {17, 9}, {64, 5}, {5, 40}}) {
        const QImage original = randomImage(w, h, unsigned(w * h));
        for (int n : {1, 2, 5}) {
            QImage image = original.copy();
            BlurEffect(image, n);
            EXPECT_TRUE(sameImage(image, blurReference(original, n))) << w << "x" << h << " n=" << n;
        }
    }
}

TEST(BlurEffect, NothingChangesForNonPositiveAmountsOrNarrowPictures)
{
    const struct {
        int width;
        int height;
        int n;
    } cases[] = {{9, 9, 0}, {9, 9, -4}, {2, 7, 5}, {7, 2, 5}, {1, 1, 3}, {2, 2, 1}};
    for (const auto& c : cases) {
        const QImage original = randomImage(c.width, c.height, 12);
        QImage image = original.copy();
        BlurEffect(image, c.n);
        EXPECT_TRUE(sameImage(image, original)) << c.width << "x" << c.height << " n=" << c.n;
    }
}

TEST(SplitBlurEffect, ReadsLeftPixelsAsRewritten)
{
    // x=0: (0+0+100+100)/4 = 50; x=1: (50+50+200+200)/4 = 125; x=2: (125+125+40+40)/4 = 82;
    // x=3 has no right partner, so it takes W - x = 1: (82+82+125+125)/4 = 103.
    QImage image = blueRows({{0, 100, 200, 40}});
    SplitBlurEffect(image, 1);
    EXPECT_EQ(blueOfRow(image, 0), (std::vector<int>{50, 125, 82, 103}));
}

TEST(SplitBlurEffect, MatchesInPlaceReference)
{
    for (auto [w, h] : {std::pair{1, 1}, {2, 2}, {1, 6}, {6, 1}, {23, 11}, {64, 48}}) {
        const QImage original = randomImage(w, h, unsigned(w + 100 * h));
        // The amounts go past every side of every size, to exercise both fallbacks in the
        // reference.
        for (int a : {1, 2, 5, 11, 23, 24, 47, 64, 200}) {
            QImage image = original.copy();
            SplitBlurEffect(image, a);
            EXPECT_TRUE(sameImage(image, splitBlurReference(original, a))) << w << "x" << h << " a=" << a;
        }
    }
}

TEST(SplitBlurEffect, NonPositiveAmountsChangeNothing)
{
    const QImage original = randomImage(12, 12, 13);
    for (int a : {0, -3}) {
        QImage image = original.copy();
        SplitBlurEffect(image, a);
        EXPECT_TRUE(sameImage(image, original)) << a;
    }
}

} // namespace
