/*
 * Checks that TPCXImage agrees with other PCX tools in both directions. Files written by
 * ImageMagick and netpbm, kept with the test data, must load as RGB32 pictures with the same
 * pixels as a PPM of the same picture, while a one-bit netpbm file is refused. In the other
 * direction, pictures written by TPCXImage::write are decoded by pcxtoppm or convert, when
 * installed, and must match pixel for pixel.
 */
#include "image/pcx/TPCXImage.h"

#include "PcxTestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString fixture(const char* name)
{
    // The data folder comes from a string macro joined with the pcx subfolder.
    return QStringLiteral(VISTREL_TEST_DATA "/pcx/") + QLatin1String(name);
}

struct FixtureCase {
    const char* pcx;
    // The pixels the tool put in; for one bit, what netpbm decodes.
    const char* expected;
};

TEST(PcxInterop, FilesOfOtherProgramsLoadWithTheirPixels)
{
    const FixtureCase cases[] = {
        {"truecolor_magick.pcx", "truecolor.ppm"},    {"truecolor_netpbm.pcx", "truecolor.ppm"},
        {"palette_magick.pcx", "palette.ppm"},        {"palette_netpbm.pcx", "palette.ppm"},
        {"bilevel_magick.pcx", "bilevel_magick.ppm"},
    };
    for (const FixtureCase& c : cases) {
        const QImage expected(fixture(c.expected));
        ASSERT_FALSE(expected.isNull()) << c.expected;
        QImage image;
        QString error;
        ASSERT_TRUE(TPCXImage::readFile(fixture(c.pcx), image, &error)) << c.pcx << ": " << error.toStdString();
        // Every fixture, whether true colour, palette or bilevel, must come out as RGB32.
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_TRUE(samePixels(image, expected)) << c.pcx;
    }
}

TEST(PcxInterop, OneBitFilesWithoutPaletteRecordAreRefused)
{
    QImage image;
    QString error;
    EXPECT_FALSE(TPCXImage::readFile(fixture("bilevel_netpbm.pcx"), image, &error));
    // The refusal is reported with this exact message and leaves the output picture null.
    EXPECT_EQ(error, "Stream read error");
    EXPECT_TRUE(image.isNull());
}

// The tool writes the picture as PPM to its output; "%1" in the arguments stands for the file.
QImage decodeWith(const QString& program, QStringList arguments, const QString& path)
{
    arguments.replaceInStrings(QStringLiteral("%1"), path);
    QProcess process;
    process.start(program, arguments);
    // Waits up to 60 seconds; a timeout or a nonzero exit code gives a null picture, which the
    // caller reports as unreadable.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QImage();
    return QImage::fromData(process.readAllStandardOutput(), "PPM");
}

void expectDecodedAlike(const char* program, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(QLatin1String(program));
    // Without the tool the test is marked skipped rather than failed.
    if (path.isEmpty())
        GTEST_SKIP() << program << " is not installed";
    QTemporaryDir dir;
    // Odd widths, one pixel, and wider than any fixed 4096-byte line.
    const QSize sizes[] = {{1, 1}, {13, 5}, {4095, 2}, {5000, 2}};
    for (const QSize& size : sizes) {
        const QImage image = photoLike(size.width(), size.height());
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // Encodes into memory first and then writes the bytes out, so the file holds exactly what
        // write produced.
        ASSERT_TRUE(TPCXImage::write(image, buffer));
        const QString file = dir.filePath(QStringLiteral("%1x%2.pcx").arg(size.width()).arg(size.height()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(buffer.data());
        out.close();
        const QImage decoded = decodeWith(path, arguments, file);
        ASSERT_FALSE(decoded.isNull()) << program << " could not read " << file.toStdString();
        EXPECT_TRUE(samePixels(decoded, image)) << program << " " << file.toStdString();
    }
}

TEST(PcxInterop, NetpbmDecodesOurFilesToOurPixels)
{
    expectDecodedAlike("pcxtoppm", {QStringLiteral("%1")});
}

TEST(PcxInterop, ImageMagickDecodesOurFilesToOurPixels)
{
    // Asks convert for 8-bit PPM on standard output, which decodeWith then parses.
    expectDecodedAlike("convert",
                       {QStringLiteral("%1"), QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("ppm:-")});
}

} // namespace
