/*
 * Drives the real main window and full-screen window through an animated picture and checks how
 * playback meets the view, the modified mark, edits, another picture, modal windows and the Space
 * key. SetUp opens the GIF through the Open command with a scripted file name and waits for the
 * picture loader, then for the player's decode, so each test starts on the first frame. Tests
 * advance by hand with nextFrame, so no real frame delay is ever waited on.
 */
#include "app/ScriptedUiHost.h"
#include "desktop/AppWindows.h"
#include "image/ImageCommands.h"
#include "image/PictureAnimation.h"
#include "main/MainCommands.h"
#include "main/TMainForm.h"
#include "slides/TScreenForm.h"
#include "support/AnimationFixtures.h"
#include "undo/UndoHistory.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The fixture GIF's frame colours in play order; shown() is compared against these.
constexpr QRgb kRed = kFixtureColors[0];
constexpr QRgb kGreen = kFixtureColors[1];
constexpr QRgb kBlue = kFixtureColors[2];

// The main window with an animated GIF of red, green and blue frames (6 x 4, playing for ever)
// opened. Frames are taken one at a time: the decode ahead is delivered, then the timer's
// handler is called, so nothing waits for a delay.
class AnimationWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        windows_ = std::make_unique<AppWindows>(host_);
        form().resize(800, 600);
        form().show();
        ASSERT_TRUE(writeThreeColorGif(dir_.filePath("a.gif"), 0));
        open(dir_.filePath("a.gif"));
        // Waits for the decode the player started on opening, so no decode is still running when a
        // test begins.
        player().waitForDone();
    }

    TMainForm& form() { return *windows_->MainForm; }
    Document& doc() { return form().document(); }
    AnimationPlayer& player() { return form().commands().animation->player(); }

    // Queues the name the scripted host hands the Open dialog, then blocks until the picture
    // loader is done, so the document holds the new picture on return.
    void open(const QString& file)
    {
        host_.fileNames.push_back(file);
        form().OpenItem->trigger();
        form().imageCommands().pictureLoader().waitForDone();
    }

    // Waiting first means the handler always finds the decoded frame ready instead of depending on
    // timing.
    void nextFrame(AnimationPlayer& player)
    {
        player.waitForDone();
        player.showNextFrame();
    }

    // One pixel of ShapeBuffer is enough because the frames differ in colour.
    QRgb shown() const { return windows_->MainForm->document().ShapeBuffer.pixel(0, 0); }

    QTemporaryDir dir_;
    ScriptedUiHost host_;
    std::unique_ptr<AppWindows> windows_;
};

// Two frames played leave no modified mark, no enabled Save and no undo step.
TEST_F(AnimationWindowsTest, FramesPlayInTheViewWithoutMarkingThePicture)
{
    EXPECT_TRUE(doc().animated());
    EXPECT_TRUE(player().active());
    EXPECT_EQ(shown(), kRed);
    nextFrame(player());
    EXPECT_EQ(shown(), kGreen);
    nextFrame(player());
    EXPECT_EQ(shown(), kBlue);
    EXPECT_FALSE(doc().IsModify());
    EXPECT_FALSE(form().SaveItem->isEnabled());
    EXPECT_EQ(form().history().count(), 0);
}

TEST_F(AnimationWindowsTest, SpaceOverTheImagePausesAndResumes)
{
    // Space goes to the image's scroll area; a frame handled while paused leaves red on screen,
    // and resuming shows the held-back green at once.
    QTest::keyClick(form().ImageScroll, Qt::Key_Space);
    EXPECT_TRUE(player().paused());
    nextFrame(player());
    EXPECT_EQ(shown(), kRed);
    QTest::keyClick(form().ImageScroll, Qt::Key_Space);
    EXPECT_FALSE(player().paused());
    EXPECT_EQ(shown(), kGreen);
}

// The turn applies to the frame on screen, and a frame decoded before it never covers it.
TEST_F(AnimationWindowsTest, AnEditStopsPlayingOnTheFrameShown)
{
    // Moves to green, then the Left button's turn ends playback: the 6 x 4 frame becomes 4 x 6 and
    // stays green even when the decoded next frame is offered.
    nextFrame(player());
    form().LeftButton->click();
    EXPECT_FALSE(player().active());
    EXPECT_FALSE(doc().animated());
    EXPECT_EQ(doc().imageSize(), QSize(4, 6));
    EXPECT_EQ(shown(), kGreen);
    player().waitForDone();
    player().showNextFrame();
    EXPECT_EQ(shown(), kGreen);
    EXPECT_TRUE(doc().IsModify());
}

TEST_F(AnimationWindowsTest, AnotherPictureStopsPlaying)
{
    // Opening a still picture must stop the player and show the still's own pixels.
    QImage still(3, 3, QImage::Format_RGB32);
    still.fill(0xFF445566);
    ASSERT_TRUE(still.save(dir_.filePath("b.png")));
    open(dir_.filePath("b.png"));
    EXPECT_FALSE(player().active());
    EXPECT_EQ(shown(), 0xFF445566);
}

// An effect's window works on the raster it found when it opened.
TEST_F(AnimationWindowsTest, PictureHoldsStillUnderAModalWindow)
{
    // While the modal child is shown, the handled frame leaves red on screen; after it closes, the
    // next one changes the view.
    QDialog modal(&form());
    modal.setModal(true);
    modal.show();
    nextFrame(player());
    EXPECT_EQ(shown(), kRed);
    modal.close();
    nextFrame(player());
    EXPECT_NE(shown(), kRed);
}

TEST_F(AnimationWindowsTest, FullScreenPlaysAndSpacePausesThere)
{
    // Full screen has its own player: Space pauses it without reaching keyPressed, and closing the
    // window stops it.
    TScreenForm& screen = *windows_->ScreenForm;
    form().FullScreenItem->trigger();
    EXPECT_TRUE(screen.player().active());
    QSignalSpy keys(&screen, &TScreenForm::keyPressed);
    QTest::keyClick(&screen, Qt::Key_Space);
    EXPECT_TRUE(screen.player().paused());
    EXPECT_EQ(keys.count(), 0);
    screen.close();
    EXPECT_FALSE(screen.player().active());

    screen.showFile(dir_.filePath("a.gif"), "a.gif");
    screen.loader().waitForDone();
    EXPECT_TRUE(screen.player().active());
    screen.close();
}

} // namespace
