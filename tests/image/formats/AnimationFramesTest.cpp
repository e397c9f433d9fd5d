/*
 * Plays animated GIF, WebP, AVIF and JPEG XL files through AnimationFrames and checks canvas size,
 * loop count, per-frame delays in milliseconds and the composed pixels. GIF files are written by
 * fixture helpers, so each frame's rectangle, disposal and delay is known, including disposal,
 * transparency and clipping. The other formats are made by each format's command-line encoder, and
 * those tests skip when it is missing. openFile hands an opened QFile to openAnimation under the
 * machine's raster limit, and playPass calls next() until it returns false, keeping any reason
 * given. Still pictures must yield no animation, and broken or oversized files must come with a
 * reason.
 */
#include "image/common/ImageLimits.h"
#include "image/formats/FieldTools.h"
#include "image/io/PictureAnimations.h"
#include "support/AnimationFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The fixture writer's palette entries, so the expected pixels are the very colours written into
// the files.
constexpr QRgb kRed = kFixtureColors[0];
constexpr QRgb kGreen = kFixtureColors[1];
constexpr QRgb kBlue = kFixtureColors[2];
constexpr QRgb kBlack = kFixtureColors[3];
// What a frame cleared to the background shows in these tests; it is not one of the palette
// entries above.
constexpr QRgb kWhite = 0xFFFFFFFF;

// Frames and delays stay index for index, and reason holds what next() left, which is empty when
// the pass ended normally.
struct Played {
    std::vector<QImage> frames;
    std::vector<int> delays;
    QString reason;
};

// Returns null without touching reason when the file cannot be opened; otherwise the file's
// ownership moves into openAnimation.
std::unique_ptr<AnimationFrames> openFile(const QString& path, PictureFormat format, QString* reason = nullptr)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return openAnimation(format, std::move(file), imageAllocationLimit(), reason);
}

// One pass: every frame until next() says the pass is over or the file is broken.
Played playPass(AnimationFrames& animation)
{
    Played played;
    QImage frame;
    int delay = 0;
    // The same QImage is handed to each call, and push_back stores a copy that shares data
    // implicitly, so later writes into frame detach rather than alter stored frames.
    while (animation.next(frame, delay, &played.reason)) {
        played.frames.push_back(frame);
        played.delays.push_back(delay);
    }
    return played;
}

// Row-major, top row first: a 4 x 2 frame gives the four top pixels, then the four bottom ones,
// the order the expected rows use.
std::vector<QRgb> pixelsOf(const QImage& image)
{
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(image.pixel(x, y));
    return pixels;
}

// Compares red, green and blue only, so alpha never matters; tolerance admits channels moved by
// conversion, as the AVIF test's 2 does.
bool isSolid(const QImage& image, QRgb color, int tolerance = 0)
{
    for (QRgb pixel : pixelsOf(image)) {
        if (std::abs(qRed(pixel) - qRed(color)) > tolerance || std::abs(qGreen(pixel) - qGreen(color)) > tolerance
            || std::abs(qBlue(pixel) - qBlue(color)) > tolerance)
            return false;
    }
    return true;
}

class AnimationFramesTest : public testing::Test {
protected:
    // Each test writes into its own temporary directory, which QTemporaryDir removes with the
    // fixture.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Writes an opaque solid PNG and returns its path; a failed save fails the test but still
    // returns the path.
    QString solidPng(const QString& name, QRgb color, QSize size = QSize(8, 6)) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        EXPECT_TRUE(image.save(path(name)));
        return path(name);
    }

    QTemporaryDir dir_;
};

// Four frames on a 4 x 2 screen, each disposal in turn:
//   1. all red, kept; delay 0, which plays as 100 ms
//   2. (1,0)-(2,0) green and a transparent pixel, cleared to the background after; 5 cs
//   3. (0,1) blue, put back to what was under it after; 1 cs, which plays as 100 ms
//   4. (3,0) black over what the disposals left; 20 cs
TEST_F(AnimationFramesTest, GifFramesFollowTheirDisposalTransparencyAndDelays)
{
    // Frame 2 holds green at (1,0) and the transparent index at (2,0), so (2,0) keeps frame 1's
    // red; disposal 2 then clears both pixels, which is why frames 3 and 4 show white there.
    GifFrameSpec partly;
    partly.rect = QRect(1, 0, 2, 1);
    partly.indices = {1, 3};
    partly.transparentIndex = 3;
    partly.disposal = 2;
    partly.delayCentiseconds = 5;
    // Frame 3 is the one with disposal 3, so (0,1) is back to red under frame 4.
    ASSERT_TRUE(writeAnimatedGif(path("a.gif"), 4, 2, 2,
                                 {solidFrame(QRect(0, 0, 4, 2), 0, 0), partly, solidFrame(QRect(0, 1, 1, 1), 2, 1, 3),
                                  solidFrame(QRect(3, 0, 1, 1), 3, 20)}));
    QString reason;
    const std::unique_ptr<AnimationFrames> animation = openFile(path("a.gif"), PictureFormat::Gif, &reason);
    ASSERT_TRUE(animation) << reason.toStdString();
    EXPECT_EQ(animation->canvasSize(), QSize(4, 2));
    // Two repetitions after the first pass, as browsers count them.
    EXPECT_EQ(animation->loopCount(), 3);

    const Played played = playPass(*animation);
    EXPECT_TRUE(played.reason.isEmpty()) << played.reason.toStdString();
    // Delays come out in milliseconds: centiseconds 0 and 1 both play as 100, 5 as 50 and 20 as
    // 200.
    EXPECT_EQ(played.delays, (std::vector<int>{100, 50, 100, 200}));
    ASSERT_EQ(played.frames.size(), 4u);
    using Row = std::vector<QRgb>;
    EXPECT_EQ(pixelsOf(played.frames[0]), (Row{kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed}));
    EXPECT_EQ(pixelsOf(played.frames[1]), (Row{kRed, kGreen, kRed, kRed, kRed, kRed, kRed, kRed}));
    // Frame 2's rectangle is cleared to white, and blue sits at (0,1), the first pixel of the
    // bottom row.
    EXPECT_EQ(pixelsOf(played.frames[2]), (Row{kRed, kWhite, kWhite, kRed, kBlue, kRed, kRed, kRed}));
    // Blue is restored to red by disposal 3, and black sits at (3,0), last in the top row.
    EXPECT_EQ(pixelsOf(played.frames[3]), (Row{kRed, kWhite, kWhite, kBlack, kRed, kRed, kRed, kRed}));
    // Frames come out as RGB32 even though the file uses a transparent index.
    for (const QImage& frame : played.frames)
        EXPECT_EQ(frame.format(), QImage::Format_RGB32);

    // After rewind the pass must start again from the first frame, so the first and last frames
    // must match the first pass.
    animation->rewind();
    const Played again = playPass(*animation);
    ASSERT_EQ(again.frames.size(), 4u);
    EXPECT_EQ(pixelsOf(again.frames[0]), pixelsOf(played.frames[0]));
    EXPECT_EQ(pixelsOf(again.frames[3]), pixelsOf(played.frames[3]));
}

TEST_F(AnimationFramesTest, GifLoopCountsAsTheFileSaysIt)
{
    const struct {
        int repetitions;
        int plays;
    } cases[] = {{-1, 1}, {0, 0}, {1, 2}};
    for (const auto& c : cases) {
        // Each case overwrites the same file.
        ASSERT_TRUE(writeThreeColorGif(path("loop.gif"), c.repetitions));
        const std::unique_ptr<AnimationFrames> animation = openFile(path("loop.gif"), PictureFormat::Gif);
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->loopCount(), c.plays) << "repetitions " << c.repetitions;
    }
}

// A frame reaching past the screen is cut at its edge; its pixels inside still show.
TEST_F(AnimationFramesTest, GifFramePastTheScreenIsClipped)
{
    // The second frame's 4 x 3 rectangle at (2, 1) reaches past the 3 x 2 screen; only (2, 1), the
    // last pixel, lies inside and turns blue.
    ASSERT_TRUE(writeAnimatedGif(path("edge.gif"), 3, 2, 0,
                                 {solidFrame(QRect(0, 0, 3, 2), 0, 10), solidFrame(QRect(2, 1, 4, 3), 2, 10)}));
    const std::unique_ptr<AnimationFrames> animation = openFile(path("edge.gif"), PictureFormat::Gif);
    ASSERT_TRUE(animation);
    const Played played = playPass(*animation);
    ASSERT_EQ(played.frames.size(), 2u);
    EXPECT_EQ(pixelsOf(played.frames[1]), (std::vector<QRgb>{kRed, kRed, kRed, kRed, kRed, kBlue}));
}

TEST_F(AnimationFramesTest, StillPicturesHaveNoAnimation)
{
    // A GIF of a single frame must count as still, just like the PNG.
    ASSERT_TRUE(writeAnimatedGif(path("one.gif"), 4, 2, 0, {solidFrame(QRect(0, 0, 4, 2), 1, 10)}));
    solidPng("still.png", kRed);
    const struct {
        QString file;
        PictureFormat format;
    } cases[] = {{path("one.gif"), PictureFormat::Gif}, {path("still.png"), PictureFormat::Png}};
    for (const auto& c : cases) {
        // reason starts non-empty so the test can see it come back empty: a still picture is not
        // an error.
        QString reason = QStringLiteral("unset");
        EXPECT_FALSE(openFile(c.file, c.format, &reason)) << c.file.toStdString();
        EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
        QFile file(c.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // holdsAnimation must also leave the device at its start, so a reader opened afterwards
        // sees the whole file.
        EXPECT_FALSE(holdsAnimation(c.format, file));
        EXPECT_EQ(file.pos(), 0);
    }
}

// A file cut inside its second frame shows the first, then ends with a reason.
TEST_F(AnimationFramesTest, BrokenGifFrameEndsTheAnimationWithAReason)
{
    // Two 64 x 64 frames give the second frame enough data that dropping the last 8 bytes cuts
    // inside it.
    ASSERT_TRUE(writeAnimatedGif(path("whole.gif"), 64, 64, 0,
                                 {solidFrame(QRect(0, 0, 64, 64), 0, 10), solidFrame(QRect(0, 0, 64, 64), 1, 10)}));
    QFile whole(path("whole.gif"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(path("cut.gif"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() - 8));
    cut.close();

    const std::unique_ptr<AnimationFrames> animation = openFile(path("cut.gif"), PictureFormat::Gif);
    ASSERT_TRUE(animation);
    const Played played = playPass(*animation);
    EXPECT_EQ(played.frames.size(), 1u);
    EXPECT_FALSE(played.reason.isEmpty());
    QImage frame;
    int delay = 0;
    QString reason;
    // Once a frame has failed, even a rewound animation fails on its first next(), again with a
    // reason.
    animation->rewind();
    EXPECT_FALSE(animation->next(frame, delay, &reason));
    EXPECT_FALSE(reason.isEmpty());
}

TEST_F(AnimationFramesTest, LogicalScreenOverTheLimitIsRefused)
{
    // The frames are tiny, so the refusal can only come from the 60000 x 60000 screen against the
    // 1 << 20 limit passed below.
    ASSERT_TRUE(writeAnimatedGif(path("wide.gif"), 60000, 60000, 0,
                                 {solidFrame(QRect(0, 0, 2, 2), 0, 10), solidFrame(QRect(0, 0, 2, 2), 1, 10)}));
    auto file = std::make_unique<QFile>(path("wide.gif"));
    ASSERT_TRUE(file->open(QIODevice::ReadOnly));
    QString reason;
    EXPECT_FALSE(openAnimation(PictureFormat::Gif, std::move(file), 1 << 20, &reason));
    EXPECT_FALSE(reason.isEmpty());
}

TEST_F(AnimationFramesTest, WebpFramesDelaysAndLoops)
{
    if (!haveTool("img2webp"))
        GTEST_SKIP() << "img2webp is not installed";
    // -d sets the duration in milliseconds of the frame after it, and -loop 2 is reported
    // unchanged by loopCount().
    ASSERT_TRUE(runTool("img2webp",
                        {"-loop", "2", "-lossless", "-d", "80", solidPng("r.png", kRed), "-d", "120",
                         solidPng("g.png", kGreen), "-d", "40", solidPng("b.png", kBlue), "-o", path("a.webp")}));
    QString reason;
    const std::unique_ptr<AnimationFrames> animation = openFile(path("a.webp"), PictureFormat::Webp, &reason);
    ASSERT_TRUE(animation) << reason.toStdString();
    EXPECT_EQ(animation->canvasSize(), QSize(8, 6));
    EXPECT_EQ(animation->loopCount(), 2);
    const Played played = playPass(*animation);
    EXPECT_EQ(played.delays, (std::vector<int>{80, 120, 40}));
    ASSERT_EQ(played.frames.size(), 3u);
    EXPECT_TRUE(isSolid(played.frames[0], kRed));
    EXPECT_TRUE(isSolid(played.frames[1], kGreen));
    EXPECT_TRUE(isSolid(played.frames[2], kBlue));
    animation->rewind();
    EXPECT_EQ(playPass(*animation).delays, played.delays);
}

TEST_F(AnimationFramesTest, AvifSequenceFramesAndDurations)
{
    if (!haveTool("avifenc"))
        GTEST_SKIP() << "avifenc is not installed";
    // --timescale 100 counts durations in hundredths of a second, so 5 and 20 play as 50 and 200
    // ms.
    ASSERT_TRUE(runTool("avifenc",
                        {"--lossless", "--timescale", "100", "--duration", "5", solidPng("r.png", kRed), "--duration",
                         "20", solidPng("g.png", kGreen), path("a.avifs")}));
    QString reason;
    const std::unique_ptr<AnimationFrames> animation = openFile(path("a.avifs"), PictureFormat::Avif, &reason);
    ASSERT_TRUE(animation) << reason.toStdString();
    EXPECT_EQ(animation->canvasSize(), QSize(8, 6));
    EXPECT_EQ(animation->loopCount(), 0);
    const Played played = playPass(*animation);
    EXPECT_TRUE(played.reason.isEmpty()) << played.reason.toStdString();
    EXPECT_EQ(played.delays, (std::vector<int>{50, 200}));
    ASSERT_EQ(played.frames.size(), 2u);
    // A tolerance of 2 allows for rounding through AVIF's colour conversion.
    EXPECT_TRUE(isSolid(played.frames[0], kRed, 2));
    EXPECT_TRUE(isSolid(played.frames[1], kGreen, 2));
}

TEST_F(AnimationFramesTest, JxlAnimationFramesDurationsAndLoops)
{
    if (!haveTool("cjxl"))
        GTEST_SKIP() << "cjxl is not installed";
    // cjxl does not carry a GIF's repetitions over: its animations loop for ever.
    ASSERT_TRUE(writeThreeColorGif(path("a.gif"), 0));
    // -d 0 is distance zero, lossless, so the solid colours must come back exact and the fixture's
    // 6 x 4 canvas and delays survive.
    ASSERT_TRUE(runTool("cjxl", {path("a.gif"), path("a.jxl"), "-d", "0"}));
    QString reason;
    const std::unique_ptr<AnimationFrames> animation = openFile(path("a.jxl"), PictureFormat::Jxl, &reason);
    ASSERT_TRUE(animation) << reason.toStdString();
    EXPECT_EQ(animation->canvasSize(), QSize(6, 4));
    EXPECT_EQ(animation->loopCount(), 0);
    const Played played = playPass(*animation);
    EXPECT_TRUE(played.reason.isEmpty()) << played.reason.toStdString();
    EXPECT_EQ(played.delays, (std::vector<int>{300, 700, 200}));
    ASSERT_EQ(played.frames.size(), 3u);
    EXPECT_TRUE(isSolid(played.frames[0], kRed));
    EXPECT_TRUE(isSolid(played.frames[1], kGreen));
    EXPECT_TRUE(isSolid(played.frames[2], kBlue));
    animation->rewind();
    EXPECT_EQ(playPass(*animation).frames.size(), 3u);
}

} // namespace
