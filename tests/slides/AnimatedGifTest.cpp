/*
 * Checks that AnimatedGif turns pictures into a GIF file that giflib reads back correctly, and
 * that makeGifFrame refuses pictures a GIF cannot hold. Each fixture test builds frames with
 * makeGifFrame, adds them with add, saves, and then reads the file with the GifReadBack helpers.
 * The tests compare the screen size, where each frame is placed, its delay, disposal and
 * transparency, the looping extension and the decoded pixels. They also cover failed saves: the
 * reason given and whether a file already on disk survives. Free tests cover the
 * seconds-to-hundredths conversion and the nearest-pixel scaling of a single frame.
 */
#include "image/io/ImageIoTestSupport.h"
#include "slides/GifReadBack.h"

#include "slides/AnimatedGif.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A single colour keeps the palette exact, which the zero-difference checks further down depend
// on.
QImage flatPicture(int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class AnimatedGifTest : public ::testing::Test {
protected:
    // Every file lives in the fixture's temporary folder, so each test starts from an empty
    // folder.
    QString path(const QString& name) const { return dir.filePath(name); }

    void addFrame(AnimatedGif& gif, const QImage& picture, std::uint16_t delay)
    {
        // A failed ASSERT in this void helper returns only from the helper, so the caller keeps
        // running without that frame.
        auto frame = makeGifFrame(picture, delay);
        ASSERT_TRUE(frame);
        gif.add(std::move(*frame));
    }

    QTemporaryDir dir;
};

TEST(GifDelayTest, SecondsBecomeHundredthsUpToTheLongestAGifHolds)
{
    // Each pair is seconds and the expected hundredths. The value is seconds times 100 until it
    // reaches the 16-bit limit 65535. For example, 655 s gives 65500, but 656 s would be 65600, so
    // it is clamped to 65535, as is 3600 s.
    const std::pair<int, int> cases[] = {
        {0, 0}, {1, 100}, {3, 300}, {10, 1000}, {65, 6500}, {655, 65500}, {656, 65535}, {3600, 65535},
    };
    for (const auto& [seconds, hundredths] : cases)
        EXPECT_EQ(AnimatedGif::delayForSeconds(seconds), hundredths) << seconds << " s";
}

// The screen is the first frame's size; the others are fitted into it in their own proportions
// and centred, the portrait one reduced and the small one enlarged.
TEST_F(AnimatedGifTest, FramesOfDifferentSizesReadBackWithDelayDisposalAndLoop)
{
    const QImage photo = photoLike(60, 40);
    const QImage tall = flatPicture(30, 50, qRgb(10, 200, 30));
    const QImage small = flatPicture(4, 4, qRgb(250, 0, 128));
    AnimatedGif gif;
    for (const QImage& picture : {photo, tall, small})
        addFrame(gif, picture, AnimatedGif::delayForSeconds(3));
    // The canvas takes the first frame's size, here the photo's 60 x 40.
    EXPECT_EQ(gif.canvasSize(), QSize(60, 40));
    ASSERT_TRUE(gif.save(path("slides.gif")));

    const GifFile read = readGif(path("slides.gif"));
    ASSERT_TRUE(read);
    // The first six bytes are the signature, and the 89a form is the one that carries the graphic
    // control and looping extensions checked below.
    EXPECT_EQ(readFileBytes(path("slides.gif")).left(6), "GIF89a");
    EXPECT_EQ(read->SWidth, 60);
    EXPECT_EQ(read->SHeight, 40);
    ASSERT_EQ(read->ImageCount, 3);
    EXPECT_TRUE(loopsForever(read.get()));
    // 30 x 50 in 60 x 40: 40 high, 40 * 30 / 50 = 24 wide; 4 x 4: 40 x 40.
    const QRect placed[] = {QRect(0, 0, 60, 40), QRect(18, 0, 24, 40), QRect(10, 0, 40, 40)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        GraphicsControlBlock control;
        ASSERT_EQ(DGifSavedExtensionToGCB(read.get(), i, &control), GIF_OK);
        // 300 hundredths is the delayForSeconds(3) that each frame was added with.
        EXPECT_EQ(control.DelayTime, 300);
        // giflib's DISPOSE_BACKGROUND is disposal 2, the value GifFrame::Disposal holds in the
        // other tests.
        EXPECT_EQ(control.DisposalMode, DISPOSE_BACKGROUND);
        EXPECT_EQ(control.TransparentColor, NO_TRANSPARENT_COLOR);
        const GifImageDesc& desc = read->SavedImages[i].ImageDesc;
        EXPECT_EQ(QRect(desc.Left, desc.Top, desc.Width, desc.Height), placed[i]);
        // Each pixel is the palette colour the frame chose for the pixel under its centre.
        const QImage decoded = decodedImage(read.get(), i);
        EXPECT_EQ(decoded, gif.frame(i).toImage(placed[i].size()));
    }
    // Few colours stay exact; the photograph stays within the palette's error.
    EXPECT_EQ(maxChannelDifference(decodedImage(read.get(), 1), flatPicture(24, 40, qRgb(10, 200, 30))), 0);
    EXPECT_EQ(maxChannelDifference(decodedImage(read.get(), 2), flatPicture(40, 40, qRgb(250, 0, 128))), 0);
    // Only a mean is bounded for the photo, because quantising it to a palette changes individual
    // pixels.
    EXPECT_LT(meanChannelDifference(decodedImage(read.get(), 0), photo), 6.0);
}

TEST_F(AnimatedGifTest, WithoutLoopingTheFilePlaysOnceAndNewDelaysReachEveryFrame)
{
    AnimatedGif gif;
    addFrame(gif, flatPicture(5, 5, qRgb(1, 2, 3)), 300);
    addFrame(gif, flatPicture(5, 5, qRgb(4, 5, 6)), 300);
    gif.Looping = false;
    gif.setDelays(AnimatedGif::delayForSeconds(10));
    ASSERT_TRUE(gif.save(path("once.gif")));
    const GifFile read = readGif(path("once.gif"));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->ImageCount, 2);
    EXPECT_FALSE(loopsForever(read.get()));
    EXPECT_EQ(frameDelays(read.get()), std::vector<int>({1000, 1000}));
}

// The three cases are an empty animation, a folder that does not exist, and a write that the
// file-size limit makes fail.
TEST_F(AnimatedGifTest, FailedSavesSayWhyAndKeepWhatWasThere)
{
    AnimatedGif gif;
    QString reason;
    EXPECT_FALSE(gif.save(path("empty.gif"), &reason));
    EXPECT_EQ(reason, "The animation has no frames");
    // A save with no frames gives its reason without creating the file.
    EXPECT_FALSE(QFile::exists(path("empty.gif")));

    addFrame(gif, photoLike(200, 200), 100);
    reason.clear();
    EXPECT_FALSE(gif.save(path("no/such/folder/a.gif"), &reason));
    EXPECT_EQ(reason, "No such file or directory");

    const QString existing = path("existing.gif");
    ASSERT_TRUE(writeFileBytes(existing, "old contents"));
    reason.clear();
    // The 200 x 200 photo-like frame added above makes the file grow past the 1000 limit used
    // here, so the save reports false.
    EXPECT_FALSE(underFileSizeLimit(1000, [&] { return gif.save(existing, &reason); }));
    // The disk's own reason, not that the write was then abandoned.
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(readFileBytes(existing), "old contents");
    // Only the original file remains in the folder, with its old bytes, so the failed write leaves
    // no other file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"existing.gif"});
}

TEST(GifFrameTest, PicturesAGifCannotHoldGiveNoFrame)
{
    // A null picture gives no frame. 65536 is one more than the largest width a GIF's 16-bit field
    // can hold, and 65535 is accepted.
    EXPECT_FALSE(makeGifFrame(QImage(), 100));
    EXPECT_FALSE(makeGifFrame(flatPicture(65536, 1, qRgb(0, 0, 0)), 100));
    const auto widest = makeGifFrame(flatPicture(65535, 1, qRgb(0, 0, 0)), 100);
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->size(), QSize(65535, 1));
    // New frames get disposal 2.
    EXPECT_EQ(widest->Disposal, 2);
}

TEST(GifFrameTest, ShownFramesTakeThePixelUnderEachCentre)
{
    // The eight greys are laid out row by row, with i % 4 as the column and i / 4 as the row, so
    // colors[5] is column 1 of row 1.
    QImage picture(4, 2, QImage::Format_RGB32);
    const QRgb colors[] = {0xFF000000, 0xFF111111, 0xFF222222, 0xFF333333,
                           0xFF444444, 0xFF555555, 0xFF666666, 0xFF777777};
    for (int i = 0; i < 8; ++i)
        picture.setPixel(i % 4, i / 4, colors[i]);
    const auto frame = makeGifFrame(picture, 0);
    ASSERT_TRUE(frame);
    // Rendering at the frame's own size gives back the original pixels.
    EXPECT_EQ(frame->toImage(QSize(4, 2)), picture);
    // Halved: target pixel 0 covers source 0..1 with its centre at 1, pixel 1 at 3.
    const QImage half = frame->toImage(QSize(2, 1));
    // The one target row covers source rows 0..1 with its centre on row 1. Pixel 0 therefore reads
    // column 1 of row 1, which is colors[5], and pixel 1 reads column 3 of row 1, which is
    // colors[7].
    EXPECT_EQ(half.pixel(0, 0), colors[5]);
    EXPECT_EQ(half.pixel(1, 0), colors[7]);
    // Doubled: every source pixel becomes a 2 x 2 block.
    const QImage doubled = frame->toImage(QSize(8, 4));
    // Target (1,1) maps to source (0,0), (2,2) to (1,1) = colors[5], and (7,3) to (3,1) =
    // colors[7].
    EXPECT_EQ(doubled.pixel(1, 1), colors[0]);
    EXPECT_EQ(doubled.pixel(2, 2), colors[5]);
    EXPECT_EQ(doubled.pixel(7, 3), colors[7]);
    // A zero dimension gives a null image.
    EXPECT_TRUE(frame->toImage(QSize(0, 5)).isNull());
}

} // namespace
