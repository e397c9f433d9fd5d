/*
 * Checks BalloonGeometry::of, which from a text block's top-left corner, width, height and corner
 * choice gives the ellipse round the block and, for a named corner, a tail whose Tip sits on the
 * ellipse's matching corner and whose base points lie on the block's edges. For a 100 × 48 block
 * at (10, 20) the ellipse reaches 21 past each side and 10 past top and bottom.
 */
#include "shapes/BalloonGeometry.h"

#include <gtest/gtest.h>

TEST(BalloonGeometryTest, ThreeLinesOfHeight16AndWidth100AtTenTwenty)
{
    const BalloonGeometry g = BalloonGeometry::of(QPoint(10, 20), 100, 3 * 16, qbLeftTop);
    EXPECT_EQ(g.Ellipse, (EdgeRect{-11, 10, 131, 78}));
    EXPECT_TRUE(g.HasTail);
    EXPECT_EQ(g.Tip, QPoint(-11, 10));
    // BaseB lies a quarter of the width along the top edge, 10 + 25 = 35, and BaseC a quarter of
    // the height down the left edge, 20 + 12 = 32.
    EXPECT_EQ(g.BaseB, QPoint(35, 20));
    EXPECT_EQ(g.BaseC, QPoint(10, 32));
}

TEST(BalloonGeometryTest, TailPerCorner)
{
    struct Case {
        TQBalloon balloon;
        QPoint tip, b, c;
    };
    // Block (10, 20)..(110, 68); ellipse (-11, 10, 131, 78).
    const Case cases[] = {
        {qbRightTop, {131, 10}, {110, 32}, {85, 20}},
        {qbLeftBottom, {-11, 78}, {10, 56}, {35, 68}},
        {qbRightBottom, {131, 78}, {85, 68}, {110, 56}},
    };
    // Each corner mirrors qbLeftTop: the tip on that ellipse corner, one base point 25 along the
    // horizontal edge and one 12 along the vertical edge from the block corner.
    for (const Case& c : cases) {
        const BalloonGeometry g = BalloonGeometry::of(QPoint(10, 20), 100, 48, c.balloon);
        // The streamed value names the corner that failed.
        EXPECT_EQ(g.Tip, c.tip) << int(c.balloon);
        EXPECT_EQ(g.BaseB, c.b) << int(c.balloon);
        EXPECT_EQ(g.BaseC, c.c) << int(c.balloon);
    }
}

TEST(BalloonGeometryTest, NoTailWithoutBalloonOrForUnknownValues)
{
    EXPECT_FALSE(BalloonGeometry::of(QPoint(0, 0), 10, 10, qbNone).HasTail);
    // 9 is none of the named corners; it still gets the ellipse, here 2 past each side of the 10 ×
    // 10 block.
    const BalloonGeometry damaged = BalloonGeometry::of(QPoint(0, 0), 10, 10, static_cast<TQBalloon>(9));
    EXPECT_FALSE(damaged.HasTail);
    EXPECT_EQ(damaged.Ellipse, (EdgeRect{-2, -2, 12, 12}));
}
