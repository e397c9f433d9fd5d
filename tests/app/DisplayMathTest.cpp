/*
 * Checks the display arithmetic: the ratio between a bitmap and the control it is drawn in, the
 * border pen width scaled by that ratio, mapping a control point back to bitmap coordinates, and
 * keeping a scroll position when the scale changes.
 */
#include "image/DisplayMath.h"

#include <gtest/gtest.h>

TEST(DisplayMath, ImageRatioAndBorderWidth)
{
    struct Case {
        QSize bitmap, control;
        bool proportional, fit;
        float ratio;
        int border;
    };
    // Ratio is bitmap size over drawn size: 100 x 50 in 800 x 600 gives 0.125, 4000 x 3000 gives
    // 5, and 600 x 800 is bound by height, 800 / 600; proportional or fit off, or a zero height,
    // gives 1.
    const Case cases[] = {
        {{100, 50}, {800, 600}, true, true, 0.125f, 2},           {{4000, 3000}, {800, 600}, true, true, 5.0f, 25},
        {{4000, 3000}, {800, 600}, false, true, 1.0f, 5},         {{4000, 3000}, {800, 600}, true, false, 1.0f, 5},
        {{600, 800}, {800, 600}, true, true, 600.0f / 450.0f, 7}, {{100, 0}, {800, 600}, true, true, 1.0f, 5},
    };
    for (const Case& c : cases) {
        const float ratio = calcImageRatio(c.proportional, c.fit, c.bitmap, c.control);
        EXPECT_FLOAT_EQ(ratio, c.ratio) << c.bitmap.width() << "x" << c.bitmap.height();
        EXPECT_EQ(borderPenWidth(5, ratio), c.border);
    }
}

TEST(DisplayMath, ConvertCoordMapsCentreAndMargins)
{
    // 100x50 fitted into 800x600: scale 8, drawn 800x400 with 100 px margins above and below.
    const QSize control(800, 600);
    const QSize bitmap(100, 50);
    EXPECT_EQ(convertCoord({400, 300}, control, bitmap), QPoint(50, 25));
    EXPECT_EQ(convertCoord({0, 100}, control, bitmap), QPoint(0, 0));
    EXPECT_EQ(convertCoord({800, 500}, control, bitmap), QPoint(100, 50));
    EXPECT_EQ(convertCoord({0, 0}, control, bitmap), QPoint(0, -12));  // -12.5 to even
    EXPECT_EQ(convertCoord({4, 100}, control, bitmap), QPoint(0, 0));  // 0.5 to even
    EXPECT_EQ(convertCoord({12, 100}, control, bitmap), QPoint(2, 0)); // 1.5 to even
    // With an empty bitmap the point is returned unchanged.
    EXPECT_EQ(convertCoord({7, 9}, control, QSize(0, 0)), QPoint(7, 9));
}

TEST(DisplayMath, ScrollPositionFollowsTheScaleFactor)
{
    // The old position is multiplied by the factor, 300 x 0.5 = 150 and 125 x 2 = 250, unless the
    // content now fits or had not scrolled.
    EXPECT_EQ(scaledScrollPosition(500, 2000, 1000, 300, 0.5f), 150);
    EXPECT_EQ(scaledScrollPosition(500, 1000, 400, 300, 0.4f), 0); // fits now
    EXPECT_EQ(scaledScrollPosition(500, 400, 2000, 0, 5.0f), 0);   // did not scroll before
    EXPECT_EQ(scaledScrollPosition(500, 1000, 2000, 125, 2.0f), 250);
}
