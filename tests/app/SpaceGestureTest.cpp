#include "image/SpaceGesture.h"

#include <gtest/gtest.h>

TEST(SpaceGesture, AShortPressStepsAndAPressThatPannedDoesNot)
{
    SpaceGesture space;
    space.press();
    EXPECT_TRUE(space.held());
    EXPECT_TRUE(space.release());
    EXPECT_FALSE(space.held());

    space.press();
    space.dragged();
    EXPECT_FALSE(space.release());
    // Each press starts afresh.
    space.press();
    EXPECT_TRUE(space.release());

    // A pan with the middle button before the press does not count against it.
    space.dragged();
    space.press();
    EXPECT_TRUE(space.release());
    // The press went to another window: its release does not step.
    EXPECT_FALSE(space.release());
}
