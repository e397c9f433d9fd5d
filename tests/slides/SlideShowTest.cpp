/*
 * Checks SlideShow's stepping logic against FakeScreen, a SlideScreen that counts slides and
 * records each ShowSlide request. start chooses the list or the folder thumbnails and shows the
 * first slide. TimerTimer then advances one slide per call until it reports something other than
 * Shown. FormKeyDown steps with the arrow keys in key mode and closes the show on other keys, or
 * on any key in timer mode.
 */
#include "slides/SlideShow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Records which slide is on screen at each step; a missing slide keeps the one before.
struct FakeScreen : SlideScreen {
    // listCount is returned when slideCount is asked for the list and thumbnailCount otherwise; a
    // test can change either between calls to imitate a folder that shrinks.
    int listCount = 0;
    int thumbnailCount = 0;
    std::vector<int> missing;
    int onScreen = -1;
    std::vector<int> requested;

    int slideCount(bool isList) const override { return isList ? listCount : thumbnailCount; }
    // Every index is recorded in requested, even a missing one, but only one that is not missing
    // replaces onScreen.
    void ShowSlide(bool, int index) override
    {
        requested.push_back(index);
        if (std::find(missing.begin(), missing.end(), index) == missing.end())
            onScreen = index;
    }
};

// The slide on screen at each whole interval after the start, until the show closes.
std::vector<int> runTimer(SlideShow& show, FakeScreen& screen)
{
    // The first entry is the slide that start put on screen; each further entry is added after a
    // tick that still reports Shown.
    std::vector<int> seconds{screen.onScreen};
    // The tick that closes the show adds nothing, so the vector holds one entry per slide
    // interval.
    while (show.TimerTimer() == SlideShow::Step::Shown)
        seconds.push_back(screen.onScreen);
    return seconds;
}

TEST(SlideShow, ListShowOfThreeClosesOneIntervalAfterTheLast)
{
    FakeScreen screen;
    screen.listCount = 3;
    screen.thumbnailCount = 9;
    SlideShow show(screen);
    // The list wins over the selected thumbnail.
    ASSERT_TRUE(show.start(true, true, 5));
    EXPECT_TRUE(show.IsList);
    // 0, 1 and 2 at 0, 1 and 2 seconds; the tick at 3 seconds closes.
    EXPECT_EQ(runTimer(show, screen), std::vector<int>({0, 1, 2}));
    // Slide is left one past the last index when the timer closes the show.
    EXPECT_EQ(show.Slide, 3);
}

TEST(SlideShow, AMissingSlideKeepsThePictureBeforeForTwoIntervals)
{
    FakeScreen screen;
    screen.listCount = 3;
    screen.missing = {1};
    SlideShow show(screen);
    ASSERT_TRUE(show.start(true, true, -1));
    // Slide 1 is missing, so slide 0 stays on screen for the second interval while the count still
    // moves on to 2.
    EXPECT_EQ(runTimer(show, screen), std::vector<int>({0, 0, 2}));
}

TEST(SlideShow, FolderShowRunsFromTheSelectedThumbnail)
{
    FakeScreen screen;
    screen.thumbnailCount = 5;
    SlideShow show(screen);
    ASSERT_TRUE(show.start(true, false, 2));
    EXPECT_FALSE(show.IsList);
    EXPECT_EQ(runTimer(show, screen), std::vector<int>({2, 3, 4}));
}

TEST(SlideShow, NoSelectedThumbnailStartsNothing)
{
    FakeScreen screen;
    screen.thumbnailCount = 5;
    SlideShow show(screen);
    // With the second argument false and no selected thumbnail (-1), start refuses, and nothing is
    // shown.
    EXPECT_FALSE(show.start(true, false, -1));
    EXPECT_TRUE(screen.requested.empty());
}

TEST(SlideShow, TimerModeClosesOnAnyKey)
{
    FakeScreen screen;
    screen.listCount = 3;
    SlideShow show(screen);
    ASSERT_TRUE(show.start(true, true, -1));
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Space})
        EXPECT_EQ(show.FormKeyDown(key), SlideShow::Step::Close);
    // Only start's own request is recorded, so in timer mode a key closes the show without showing
    // another slide.
    EXPECT_EQ(screen.requested, std::vector<int>({0}));
}

TEST(SlideShow, ArrowKeysStayOnTheEdgesAndOtherKeysClose)
{
    FakeScreen screen;
    screen.listCount = 3;
    SlideShow show(screen);
    ASSERT_TRUE(show.start(false, true, -1));
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left})
        EXPECT_EQ(show.FormKeyDown(key), SlideShow::Step::Shown);
    // Left at the first slide asks for 0 again, and the third Right at the last slide asks for 2
    // again, so the ends are repeated rather than wrapped.
    EXPECT_EQ(screen.requested, std::vector<int>({0, 0, 1, 2, 2, 1}));
    EXPECT_EQ(show.FormKeyDown(Qt::Key_Escape), SlideShow::Step::Close);
    // Closing keeps the slide the keys last reached.
    EXPECT_EQ(show.Slide, 1);
}

TEST(SlideShow, KeysBeforeAnyShowStepThroughTheFolderFromTheFirst)
{
    FakeScreen screen;
    screen.thumbnailCount = 2;
    SlideShow show(screen);
    EXPECT_EQ(show.FormKeyDown(Qt::Key_Right), SlideShow::Step::Shown);
    EXPECT_EQ(show.FormKeyDown(Qt::Key_Right), SlideShow::Step::Shown);
    // With no show started, stepping begins at slide 0: the first Right shows 1 and the second
    // stays at 1, the last thumbnail.
    EXPECT_EQ(screen.requested, std::vector<int>({1, 1}));
    EXPECT_EQ(show.FormKeyDown(Qt::Key_A), SlideShow::Step::Close);
}

TEST(SlideShow, KeysAfterTheFolderShrankStayInsideIt)
{
    FakeScreen screen;
    screen.thumbnailCount = 10;
    SlideShow show(screen);
    ASSERT_TRUE(show.start(false, false, 9));
    screen.thumbnailCount = 3;
    // With only 3 thumbnails left, Right from 9 is clamped to the last index, 2, and Left then
    // gives 1.
    show.FormKeyDown(Qt::Key_Right);
    show.FormKeyDown(Qt::Key_Left);
    screen.thumbnailCount = 0;
    // With no thumbnails, Left still reports Shown but requests nothing, so requested ends with 1.
    EXPECT_EQ(show.FormKeyDown(Qt::Key_Left), SlideShow::Step::Shown);
    EXPECT_EQ(screen.requested, std::vector<int>({9, 2, 1}));
}

} // namespace
