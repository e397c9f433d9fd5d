/*
 * Runs vistrel-cli gif and reads the result back with readGif and its helpers to check the frame
 * count, screen size, frame delays, looping and pixels. It covers inputs given as files and
 * through a --list slide list, unreadable inputs, an unwritable output and wrong usage. The
 * fixture writes solid-colour pictures into a temporary folder.
 */
#include "cli/CliRunner.h"
#include "slides/GifReadBack.h"
#include "slides/SlideListFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class GifCommandTest : public ::testing::Test {
protected:
    QString picture(const QString& name, QRgb color, QSize size = {20, 10})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString file = dir.filePath(name);
        EXPECT_TRUE(image.save(file));
        return file;
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(GifCommandTest, BuildsTheAnimationInOrderWithTheIntervalAndLooping)
{
    const QString a = picture("a.png", 0xFFFF0000, {20, 10});
    const QString b = picture("b.jpg", 0xFF0000FF, {10, 30});
    // GIF delays are in hundredths of a second, so an interval of 5 seconds gives 500 per frame.
    const CliResult looping = runCli({"gif", path("out.gif"), "--interval", "5", a, b});
    EXPECT_EQ(looping.exitCode, 0) << looping.err.toStdString();
    EXPECT_EQ(looping.out.trimmed(), "2 frames, 0 unreadable; " + path("out.gif"));
    GifFile read = readGif(path("out.gif"));
    ASSERT_TRUE(read);
    // The first frame's size; the portrait one is fitted into it.
    EXPECT_EQ(QSize(read->SWidth, read->SHeight), QSize(20, 10));
    EXPECT_EQ(frameDelays(read.get()), std::vector<int>({500, 500}));
    EXPECT_TRUE(loopsForever(read.get()));
    // Frames keep command-line order: the red picture comes first.
    EXPECT_EQ(decodedImage(read.get(), 0).pixel(0, 0), 0xFFFF0000);

    // Above 655 seconds the delay is the longest a GIF holds.
    const CliResult once = runCli({"gif", path("once.gif"), "--no-loop", "--interval", "3600", b});
    EXPECT_EQ(once.exitCode, 0) << once.err.toStdString();
    read = readGif(path("once.gif"));
    ASSERT_TRUE(read);
    // 3600 seconds would be 360000 hundredths, more than the 16-bit field holds, so it is clamped
    // to 65535.
    EXPECT_EQ(frameDelays(read.get()), std::vector<int>({65535}));
    EXPECT_FALSE(loopsForever(read.get()));
}

TEST_F(GifCommandTest, ASlideListGivesItsFilesInListOrder)
{
    picture("a.png", 0xFFFF0000);
    picture("b.png", 0xFF0000FF);
    // Writes a slide list in the program's own encoding: the folder first, then one entry per
    // line.
    const auto writeList = [&](const QString& name, const QStringList& lines) {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(encodeSlideLines(lines));
        return file.fileName();
    };
    // The list names a missing file and a parent-relative path where no picture exists, next to
    // b.png and a.png.
    const QString list = writeList("show.sld", {dir.path(), "b.png", "gone.png", "../a.png", "a.png"});
    const CliResult result = runCli({"gif", path("list.gif"), "--interval", "2", "--list", list});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    const GifFile read = readGif(path("list.gif"));
    ASSERT_TRUE(read);
    // Only b.png and a.png become frames, in list order, and the run still succeeds.
    EXPECT_EQ(read->ImageCount, 2);
    EXPECT_EQ(decodedImage(read.get(), 0).pixel(0, 0), 0xFF0000FF);
    EXPECT_EQ(decodedImage(read.get(), 1).pixel(0, 0), 0xFFFF0000);

    const CliResult oneLine =
        runCli({"gif", path("bad.gif"), "--interval", "2", "--list", writeList("one.sld", {dir.path()})});
    EXPECT_EQ(oneLine.exitCode, 1);
    EXPECT_EQ(oneLine.lastErrorLine(), (path("one.sld") + ": Invalid file format!").toStdString());
    EXPECT_FALSE(QFile::exists(path("bad.gif")));
}

TEST_F(GifCommandTest, UnreadableFilesAreNamedLeftOutAndFailTheRun)
{
    const QString a = picture("a.png", 0xFF00FF00);
    QFile broken(path("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The PNG signature followed by junk, so the file looks like a PNG but cannot be decoded.
    broken.write("\x89PNG\r\n\x1a\n cut short");
    broken.close();
    const CliResult some =
        runCli({"gif", path("some.gif"), "--interval", "1", path("missing.png"), a, broken.fileName()});
    EXPECT_EQ(some.exitCode, 1);
    EXPECT_TRUE(some.err.contains(path("missing.png") + ": Invalid file format! (")) << some.err.toStdString();
    EXPECT_TRUE(some.err.contains(broken.fileName() + ": Invalid file format! (")) << some.err.toStdString();
    EXPECT_TRUE(some.out.startsWith("1 frames, 2 unreadable")) << some.out.toStdString();
    const GifFile read = readGif(path("some.gif"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ImageCount, 1);

    // Nothing readable: no file, and an existing one stays as it was.
    ASSERT_TRUE(QFile::copy(path("some.gif"), path("kept.gif")));
    const QByteArray before = [&] {
        QFile f(path("kept.gif"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const CliResult none = runCli({"gif", path("kept.gif"), "--interval", "1", path("missing.png")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.lastErrorLine(), "No frame: none of the files could be read");
    QFile kept(path("kept.gif"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);
}

TEST_F(GifCommandTest, AnUnwritableOutputSaysWhy)
{
    const QString a = picture("a.png", 0xFF00FF00);
    // The English message and system reason are compared directly here, with no translators
    // installed.
    const CliResult result = runCli({"gif", path("no/such/folder/out.gif"), "--interval", "1", a});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.lastErrorLine(), "Unable to save image! (No such file or directory)");
}

TEST_F(GifCommandTest, WrongUsageWritesNothing)
{
    const QString a = picture("a.png", 0xFF00FF00);
    const QString out = path("out.gif");
    // No --interval, an interval of 0 or 3601 (1 to 3600 are accepted elsewhere), a non-number, a
    // missing value, no inputs, the unknown --loop, --list together with a file, and --list with
    // no file.
    const QStringList cases[] = {
        {"gif", out, a},
        {"gif", out, "--interval", "0", a},
        {"gif", out, "--interval", "3601", a},
        {"gif", out, "--interval", "two", a},
        {"gif", out, "--interval"},
        {"gif", out, "--interval", "3"},
        {"gif", out, "--interval", "3", "--loop", a},
        {"gif", out, "--interval", "3", "--list", path("show.sld"), a},
        {"gif", out, "--interval", "3", "--list"},
        {"gif"},
    };
    for (const QStringList& args : cases) {
        const CliResult result = runCli(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(result.err.startsWith("usage: vistrel-cli gif")) << result.err.toStdString();
    }
    // None of the wrong usages may create the output.
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
