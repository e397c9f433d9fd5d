/*
 * Checks FrameCollector, which reads a list of picture files in the background and turns them into
 * the frames of an AnimatedGif. A test calls startFiles with the files, a delay and an optional
 * box to fit frames into. It then waits with waitForDone while the collector reports through the
 * progressed, skipped and finished signals. The result is read with animation or moved out with
 * takeAnimation. The tests cover the order of frames, files that cannot be read, fitting frames
 * into a box, stopping early with stop, and an empty list.
 */
#include "slides/FrameCollector.h"
#include "image/io/ImageWriter.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A single-colour picture, so the colour at one corner identifies which file a frame came from.
QImage flatPicture(int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The colour a frame shows at its top-left corner.
QRgb cornerColor(const GifFrame& frame)
{
    // Rendering at the frame's own size avoids any scaling, so the corner pixel is the source
    // colour.
    return frame.toImage(frame.size()).pixel(0, 0);
}

class FrameCollectorTest : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns
    // a value.
    QString picture(const QString& name, QRgb color, QSize size = {6, 4})
    {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(WriteImageFile(flatPicture(size.width(), size.height(), color), file, 100));
        return file;
    }

    QTemporaryDir dir;
    // A fixture member, so each test gets a new collector.
    FrameCollector collector;
};

TEST_F(FrameCollectorTest, ReadableFilesBecomeFramesInListOrderAndTheRestAreSkipped)
{
    QFile broken(dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file starts like a PNG and is cut short, so it exists but cannot be decoded.
    broken.write("\x89PNG\r\n\x1a\n truncated");
    broken.close();
    // The list is index 0 readable, 1 missing, 2 broken, 3 an empty path and 4 readable, so only
    // indices 1 to 3 should be skipped.
    const QStringList files = {picture("a.png", 0xFFFF0000, {8, 6}), dir.filePath("missing.png"), broken.fileName(),
                               QString(), picture("b.bmp", 0xFF0000FF, {3, 9})};
    QSignalSpy progressed(&collector, &FrameCollector::progressed);
    QSignalSpy skipped(&collector, &FrameCollector::skipped);
    QSignalSpy finished(&collector, &FrameCollector::finished);
    collector.startFiles(files, 300);
    // startFiles returns while the work is still in progress, and the collector is running until
    // waitForDone.
    EXPECT_TRUE(collector.running());
    collector.waitForDone();

    EXPECT_FALSE(collector.running());
    EXPECT_EQ(finished.count(), 1);
    // One progress signal for each of the five entries, skipped ones included, and the last one
    // carries the count 5.
    ASSERT_EQ(progressed.count(), 5);
    EXPECT_EQ(progressed.last().at(0).toInt(), 5);
    QList<int> skippedIndices;
    for (const QList<QVariant>& s : skipped) {
        skippedIndices << s.at(0).toInt();
        EXPECT_FALSE(s.at(1).toString().isEmpty());
    }
    // The indices are sorted so the check does not depend on the order in which the skips were
    // reported.
    std::sort(skippedIndices.begin(), skippedIndices.end());
    EXPECT_EQ(skippedIndices, QList<int>({1, 2, 3}));

    // takeAnimation moves the result out, which is why animation() is empty afterwards.
    const AnimatedGif gif = collector.takeAnimation();
    ASSERT_EQ(gif.count(), 2);
    EXPECT_TRUE(gif.Looping);
    EXPECT_EQ(gif.frame(0).size(), QSize(8, 6));
    EXPECT_EQ(cornerColor(gif.frame(0)), 0xFFFF0000);
    EXPECT_EQ(gif.frame(1).size(), QSize(3, 9));
    EXPECT_EQ(cornerColor(gif.frame(1)), 0xFF0000FF);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(gif.frame(i).Delay, 300);
        // Every collected frame gets the requested delay and disposal 2.
        EXPECT_EQ(gif.frame(i).Disposal, 2);
    }
    EXPECT_TRUE(collector.animation().isEmpty());
}

TEST_F(FrameCollectorTest, ManyFilesKeepTheirOrderAndAMissingOneGivesNoFrame)
{
    QStringList files;
    // File 5 is never written. Widths of 4 + i and red levels of i * 10 let each frame be traced
    // back to its file.
    for (int i = 0; i < 24; ++i)
        files << (i == 5 ? dir.filePath("gone.png")
                         : picture(QString("p%1.png").arg(i), qRgb(i * 10, 0, 0), {4 + i, 3}));
    collector.startFiles(files, 100);
    collector.waitForDone();
    const AnimatedGif& gif = collector.animation();
    ASSERT_EQ(gif.count(), 23);
    for (int i = 0; i < 23; ++i) {
        // Frames after the missing file shift down by one, so frame 5 comes from file 6 and frame
        // 22 from file 23.
        const int source = i < 5 ? i : i + 1;
        EXPECT_EQ(gif.frame(i).width(), 4 + source);
        EXPECT_EQ(cornerColor(gif.frame(i)), qRgb(source * 10, 0, 0));
    }
}

TEST_F(FrameCollectorTest, ABoxFitsEachFrameKeepingItsProportions)
{
    // In an 80 x 80 box, 400 x 100 is scaled by 80/400 to 80 x 20, and 50 x 300 is scaled by
    // 80/300 to 13.3, giving 13 x 80. 20 x 10 already fits and is not enlarged.
    collector.startFiles({picture("wide.png", 0xFF00FF00, {400, 100}), picture("tall.png", 0xFF00FF00, {50, 300}),
                          picture("small.png", 0xFF00FF00, {20, 10})},
                         100, QSize(80, 80));
    collector.waitForDone();
    const AnimatedGif& gif = collector.animation();
    ASSERT_EQ(gif.count(), 3);
    EXPECT_EQ(gif.frame(0).size(), QSize(80, 20));
    EXPECT_EQ(gif.frame(1).size(), QSize(13, 80));
    EXPECT_EQ(gif.frame(2).size(), QSize(20, 10));
}

TEST_F(FrameCollectorTest, StopEndsAtOnceAndLateFramesAreDropped)
{
    QStringList files;
    for (int i = 0; i < 40; ++i)
        files << picture(QString("s%1.bmp").arg(i), qRgb(i, i, i), {300, 200});
    QSignalSpy finished(&collector, &FrameCollector::finished);
    collector.startFiles(files, 100);
    // stop makes running() false and emits finished before it returns.
    collector.stop();
    EXPECT_FALSE(collector.running());
    EXPECT_EQ(finished.count(), 1);
    // The number of frames kept when stopped is not fixed. Waiting afterwards must not add to it,
    // and a second stop must not emit finished again.
    const int kept = collector.animation().count();
    collector.waitForDone();
    collector.stop();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(collector.animation().count(), kept);

    // A new collection starts from nothing.
    collector.startFiles(files.mid(0, 2), 100);
    collector.waitForDone();
    EXPECT_EQ(collector.animation().count(), 2);
    EXPECT_EQ(finished.count(), 2);
}

TEST_F(FrameCollectorTest, NothingToCollectFinishesAtOnceWithAnEmptyAnimation)
{
    QSignalSpy finished(&collector, &FrameCollector::finished);
    // An empty list finishes before startFiles returns, without starting any work.
    collector.startFiles({}, 100);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(collector.running());
    EXPECT_TRUE(collector.animation().isEmpty());
}

} // namespace
