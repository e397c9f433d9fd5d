/*
 * Tests floodFillSurface, which paints with a QBrush the 4-connected region of pixels whose colour
 * exactly equals the seed's, and surfaceFillSpans, which returns that region as horizontal spans
 * with inclusive Left and Right. walledImage's wall has only a diagonal gap, so a fill from the
 * left half shows that corner contact does not join regions; countPixels counts exact colour
 * matches for the checks.
 */
#include "shapes/FloodFill.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QImage>

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Red = 0xFFFF0000;

// A white 20 × 10 image split by a black wall at x = 10 with one diagonal gap at (10, 5):
// the pixels (9, 4) and (11, 6) touch only at a corner.
QImage walledImage()
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(White);
    for (int y = 0; y < 10; ++y)
        image.setPixel(10, y, Black);
    // (9, 5) and (11, 5) close the gap sideways, so (10, 5) touches the two halves only at
    // corners.
    image.setPixel(9, 5, Black);
    image.setPixel(10, 5, White);
    image.setPixel(11, 5, Black);
    image.setPixel(10, 4, Black);
    image.setPixel(10, 6, Black);
    return image;
}

int countPixels(const QImage& image, QRgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == color;
    }
    return n;
}

TEST(FloodFillTest, FillsTheFourConnectedRegionOfTheSeedColourOnly)
{
    QImage image = walledImage();
    floodFillSurface(image, QPoint(0, 0), QBrush(Qt::red));
    EXPECT_EQ(image.pixel(9, 9), Red);
    EXPECT_EQ(image.pixel(11, 0), White);
    EXPECT_EQ(image.pixel(10, 5), White); // reached only diagonally
    EXPECT_EQ(image.pixel(10, 0), Black);
    // The left half is 10 × 10 pixels less the black (9, 5), so 99 turn red.
    EXPECT_EQ(countPixels(image, Red), 10 * 10 - 1);
}

TEST(FloodFillTest, AnotherShadeIsABorder)
{
    QImage image(5, 1, QImage::Format_RGB32);
    image.fill(White);
    // Differs from white by one unit of blue, so the fill from (0, 0) stops at x 2 after two
    // pixels.
    image.setPixel(2, 0, 0xFFFFFFFE);
    floodFillSurface(image, QPoint(0, 0), QBrush(Qt::red));
    EXPECT_EQ(countPixels(image, Red), 2);
}

TEST(FloodFillTest, BrushesThatKeepTheSeedColourStillEnd)
{
    QImage image = walledImage();
    // A white brush on a white region leaves the image as it was, and the call must still return.
    floodFillSurface(image, QPoint(15, 2), QBrush(Qt::white));
    EXPECT_EQ(image, walledImage());

    // Cross hatching paints only some of the right region; 9 × 10 is above the 89 pixels it holds,
    // and the left half is never reached.
    floodFillSurface(image, QPoint(15, 2), QBrush(Qt::red, Qt::CrossPattern));
    const int red = countPixels(image, Red);
    EXPECT_GT(red, 0);
    EXPECT_LT(red, 9 * 10);
    EXPECT_EQ(image.pixel(0, 0), White);
}

TEST(FloodFillTest, TextureFillsTheRegionWithItsPixels)
{
    QImage texture(2, 1, QImage::Format_RGB32);
    texture.setPixel(0, 0, Red);
    texture.setPixel(1, 0, Black);
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(White);
    // The texture lines up with the image origin, not the seed (3, 1): even columns get red and
    // odd columns black, so (4, 2) is red.
    floodFillSurface(image, QPoint(3, 1), QBrush(texture));
    EXPECT_EQ(image.pixel(0, 0), Red);
    EXPECT_EQ(image.pixel(1, 0), Black);
    EXPECT_EQ(image.pixel(4, 2), Red);
}

TEST(FloodFillTest, SeedOutsideTheImageFillsNothing)
{
    const QImage image = walledImage();
    // Seeds one step past each edge, and a null image, give no spans.
    EXPECT_TRUE(surfaceFillSpans(image, QPoint(-1, 0)).empty());
    EXPECT_TRUE(surfaceFillSpans(image, QPoint(20, 0)).empty());
    EXPECT_TRUE(surfaceFillSpans(image, QPoint(0, 10)).empty());
    EXPECT_TRUE(surfaceFillSpans(QImage(), QPoint(0, 0)).empty());
}

TEST(FloodFillTest, SpansCoverEachPixelOnce)
{
    QImage image(7, 7, QImage::Format_RGB32);
    image.fill(White);
    for (int i = 1; i < 6; ++i)
        image.setPixel(i, 3, Black); // a bar the region flows around
    int covered = 0;
    for (const FillSpan& span : surfaceFillSpans(image, QPoint(3, 0)))
        covered += span.Right - span.Left + 1;
    // 49 pixels less the 5 of the bar; a pixel counted in two spans would raise the sum.
    EXPECT_EQ(covered, 49 - 5);
}

TEST(FloodFillTest, OtherFormatsAreReadAsRgb32)
{
    QImage image(4, 4, QImage::Format_RGB888);
    image.fill(Qt::white);
    // Three black pixels shut (0, 0) in, so after conversion the region is that one pixel.
    image.setPixel(1, 0, qRgb(0, 0, 0));
    image.setPixel(1, 1, qRgb(0, 0, 0));
    image.setPixel(0, 1, qRgb(0, 0, 0));
    int covered = 0;
    for (const FillSpan& span : surfaceFillSpans(image, QPoint(0, 0)))
        covered += span.Right - span.Left + 1;
    EXPECT_EQ(covered, 1);
}

} // namespace
