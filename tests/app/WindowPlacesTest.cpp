/*
 * Checks the window-placing rules on fixed rectangles, so no real screen is involved.
 */
#include "state/WindowPlaces.h"

#include <gtest/gtest.h>

TEST(WindowPlaces, TheFirstNormalBoundsAreThreeQuartersOfTheAvailableAreaCentred)
{
    const struct {
        const char* name;
        QRect available;
        QRect expected;
    } cases[] = {
        {"whole screen", {0, 0, 1920, 1080}, {240, 135, 1440, 810}},
        // Equal margins of 131 above and below, inside the panel.
        {"panel at the top", {0, 32, 1920, 1048}, {240, 163, 1440, 786}},
        {"second screen", {1920, 0, 1280, 1024}, {2080, 128, 960, 768}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstNormalBounds(c.available), c.expected) << c.name;
}

TEST(WindowPlaces, AToolWindowFirstGoesToTheRightEdgeWholeOnTheAvailableArea)
{
    const QRect available(0, 32, 1920, 1048);
    const struct {
        const char* name;
        QSize frame;
        int top;
        QPoint expected;
    } cases[] = {
        {"below the image area's top", {265, 120}, 200, {1635, 200}},
        {"never over the panel", {265, 120}, 10, {1635, 32}},
        {"never past the bottom", {265, 120}, 1050, {1635, 960}},
        {"wider than the area keeps its left on it", {2000, 120}, 200, {0, 200}},
    };
    // With a margin of 20 the left edge is 1920 − 20 − 265 = 1635. The top is kept between the
    // area's top, 32, and its bottom less the frame, 32 + 1048 − 120 = 960.
    for (const auto& c : cases)
        EXPECT_EQ(rightEdgePlace(available, c.frame, c.top, 20), c.expected) << c.name;
}
