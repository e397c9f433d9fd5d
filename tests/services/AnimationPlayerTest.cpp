/*
 * Drives AnimationPlayer through GIF fixtures without real timing. Each test calls play, waits for
 * the background decode with waitForDone, then advances frames by hand. It then compares the
 * first-pixel colours shown, the delays collected by schedule() and the finished signal with its
 * reason. The cases cover finite and endless looping, pause and resume, stop, still or missing
 * files, and a cut file whose second frame cannot be decoded.
 */
#include "image/animation/AnimationPlayer.h"
#include "support/AnimationFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The player with every frame it showed and how it ended. The timer is never waited for: a
// test calls its handler, so the delays are checked as set, never timed.
class AnimationPlayerTest : public testing::Test {
protected:
    // Only pixel (0, 0) of each shown frame is recorded, so fixture frames must be solid colours.
    // An empty reason marks a normal end.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        QObject::connect(&player_, &AnimationPlayer::frameShown,
                         [this](const QImage& frame) { shown_.push_back(frame.pixel(0, 0)); });
        QObject::connect(&player_, &AnimationPlayer::finished, [this](const QString& reason) {
            finished_ = true;
            reason_ = reason;
        });
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // The frame decoded ahead arrives, then its predecessor's time runs out.
    void nextFrame()
    {
        player_.waitForDone();
        player_.showNextFrame();
    }

    QTemporaryDir dir_;
    AnimationPlayer player_;
    std::vector<QRgb> shown_;
    bool finished_ = false;
    QString reason_;
};

constexpr QRgb kRed = kFixtureColors[0];
constexpr QRgb kGreen = kFixtureColors[1];
constexpr QRgb kBlue = kFixtureColors[2];

TEST_F(AnimationPlayerTest, EachFrameGetsItsOwnDelayForThePassesTheFileAsks)
{
    // One repetition: two passes of 300, 700 and 200 ms.
    ASSERT_TRUE(writeThreeColorGif(path("a.gif"), 1));
    player_.play(path("a.gif"));
    player_.waitForDone();
    EXPECT_EQ(shown_, std::vector<QRgb>{kRed});
    // The first frame is already shown; five steps show the rest of both passes, and the sixth
    // finds no pass left and finishes, one delay having been scheduled per frame.
    for (int i = 0; i < 6; ++i)
        nextFrame();
    EXPECT_EQ(player_.schedule(), (QList<int>{300, 700, 200, 300, 700, 200}));
    EXPECT_EQ(shown_, (std::vector<QRgb>{kRed, kGreen, kBlue, kRed, kGreen, kBlue}));
    EXPECT_TRUE(finished_);
    EXPECT_TRUE(reason_.isEmpty());
    EXPECT_FALSE(player_.active());
}

TEST_F(AnimationPlayerTest, LoopsForEverWhenTheFileSaysSo)
{
    ASSERT_TRUE(writeThreeColorGif(path("a.gif"), 0));
    player_.play(path("a.gif"));
    player_.waitForDone();
    // Nine steps after the first frame make ten frames: three full passes plus the first frame of
    // the fourth, which is red.
    for (int i = 0; i < 9; ++i)
        nextFrame();
    EXPECT_EQ(player_.schedule().size(), 10);
    EXPECT_EQ(shown_.back(), kRed);
    EXPECT_FALSE(finished_);
    EXPECT_TRUE(player_.active());
}

TEST_F(AnimationPlayerTest, PausedShowsNothingUntilResumed)
{
    ASSERT_TRUE(writeThreeColorGif(path("a.gif"), 0));
    player_.play(path("a.gif"));
    player_.waitForDone();
    EXPECT_TRUE(player_.togglePause());
    EXPECT_TRUE(player_.paused());
    // The step taken while paused shows nothing. Resuming then shows the waiting frame at once,
    // which gives green and a second delay.
    nextFrame();
    EXPECT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(player_.togglePause());
    EXPECT_FALSE(player_.paused());
    EXPECT_EQ(shown_, (std::vector<QRgb>{kRed, kGreen}));
    EXPECT_EQ(player_.schedule(), (QList<int>{300, 700}));
}

TEST_F(AnimationPlayerTest, StoppedShowsNothingMore)
{
    ASSERT_TRUE(writeThreeColorGif(path("a.gif"), 0));
    player_.play(path("a.gif"));
    player_.waitForDone();
    // After stop, a further step and decode show nothing, togglePause reports false and finished
    // is not emitted.
    player_.stop();
    nextFrame();
    player_.waitForDone();
    EXPECT_EQ(shown_.size(), 1u);
    EXPECT_FALSE(player_.active());
    EXPECT_FALSE(player_.togglePause());
    EXPECT_FALSE(finished_);
}

TEST_F(AnimationPlayerTest, StillOrMissingPicturesPlayNothing)
{
    // A one-frame GIF plays nothing but still finishes, as does a missing file. finished_ is reset
    // for each file so each is checked on its own.
    ASSERT_TRUE(writeAnimatedGif(path("one.gif"), 4, 2, 0, {solidFrame(QRect(0, 0, 4, 2), 1, 10)}));
    for (const QString& file : {path("one.gif"), path("missing.gif")}) {
        finished_ = false;
        player_.play(file);
        player_.waitForDone();
        EXPECT_TRUE(shown_.empty()) << file.toStdString();
        EXPECT_TRUE(finished_);
        EXPECT_FALSE(player_.active());
    }
}

TEST_F(AnimationPlayerTest, BrokenFrameEndsPlayingWithItsReason)
{
    ASSERT_TRUE(writeAnimatedGif(path("whole.gif"), 64, 64, 0,
                                 {solidFrame(QRect(0, 0, 64, 64), 0, 10), solidFrame(QRect(0, 0, 64, 64), 1, 10)}));
    QFile whole(path("whole.gif"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(path("cut.gif"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Dropping the last eight bytes leaves the first frame decodable but breaks the second. So red
    // is shown, then playing ends with a non-empty reason.
    cut.write(whole.readAll().chopped(8));
    cut.close();

    player_.play(path("cut.gif"));
    player_.waitForDone();
    nextFrame();
    EXPECT_EQ(shown_, std::vector<QRgb>{kRed});
    EXPECT_TRUE(finished_);
    EXPECT_FALSE(reason_.isEmpty());
    EXPECT_FALSE(player_.active());
}

} // namespace
