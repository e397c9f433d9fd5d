#include "slides/ResizeAnim.h"
#include "slides/SlidePaths.h"

#include <gtest/gtest.h>

namespace {

TEST(ResizeAnimTest, ThePlayerTakesTheLargestFrameProportionsAsLargeAsThePanelAllows)
{
    struct Case {
        QSize frames, panel, player;
    };
    const Case cases[] = {
        // 800 x 600 and 600 x 800 frames: W = H = 800, so the height decides.
        {{800, 800}, {679, 245}, {245, 245}},
        {{800, 600}, {400, 400}, {400, 300}},
        // Wide, but the panel is flatter still: the height decides.
        {{800, 400}, {400, 100}, {200, 100}},
        {{300, 600}, {400, 400}, {200, 400}},
        // Tall, but the panel is narrower still: the width decides.
        {{100, 200}, {50, 400}, {50, 100}},
        // Small animations are enlarged.
        {{10, 5}, {300, 300}, {300, 150}},
        // Halves round to even: 10 x 1 / 4 = 2.5 -> 2 and 6 x 1 / 4 = 1.5 -> 2.
        {{4, 1}, {10, 100}, {10, 2}},
        {{4, 1}, {6, 100}, {6, 2}},
        // No frames count as 1 x 1.
        {{0, 0}, {679, 245}, {245, 245}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResizeAnim(c.frames, c.panel), c.player)
            << c.frames.width() << "x" << c.frames.height() << " in " << c.panel.width() << "x" << c.panel.height();
}

TEST(SlidePathsTest, OnlyPlainFileNamesJoinTheFolder)
{
    EXPECT_EQ(slideFilePath("/photos", "a.jpg"), "/photos/a.jpg");
    EXPECT_EQ(slideFilePath("/photos", "..a.jpg"), "/photos/..a.jpg");
    for (const char* entry : {"", ".", "..", "sub/a.jpg", "../a.jpg", "/etc/passwd"})
        EXPECT_EQ(slideFilePath("/photos", entry), QString()) << entry;
}

} // namespace
