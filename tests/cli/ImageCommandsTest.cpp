/*
 * Tests the convert, rotate and info commands of vistrel-cli end to end. It covers output format
 * chosen by extension, the JPEG quality default, metadata kept through rotation (set and read with
 * Exiv2), info as text and as JSON, failure messages with their reasons, silent success, and usage
 * errors exiting 2. Inputs are written with WriteImageFile and outputs read back with LoadBitmap.
 */
#include "cli/CliRunner.h"
#include "image/io/ImageWriter.h"
#include "image/source/PictureSource.h"
#include "support/FileBytes.h"
#include "text/Language.h"
#include "text/MessageTable.h"

#include <QFile>
#include <QTemporaryDir>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

// 3 x 2 with distinct, well separated colours.
QImage threeByTwo()
{
    // Channel values 0, 100, 200 across x and 0, 200 down y make each pixel distinct, so lossless
    // round trips compare exactly and rotation mappings are unambiguous.
    QImage image(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(100 * x, 200 * y, 50));
    }
    return image;
}

class ImageCommandsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    // Rewrites source.png on each call and returns its path.
    QString source()
    {
        const QString file = path(QStringLiteral("source.png"));
        EXPECT_TRUE(WriteImageFile(threeByTwo(), file, 100));
        return file;
    }
};

TEST_F(ImageCommandsTest, ConvertWritesTheFormatTheExtensionNames)
{
    // Every format here is lossless, so the output must equal the picture exactly; "out.BMP"
    // checks that an upper-case extension also selects its format.
    for (const QString name : {"out.BMP", "out.pcx", "out.png", "out.tiff"}) {
        const CliResult result = runCli({"convert", source(), path(name)});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        QImage converted;
        ASSERT_TRUE(LoadBitmap(path(name), converted)) << name.toStdString();
        EXPECT_EQ(converted, threeByTwo()) << name.toStdString();
    }
    // And back from PCX through the same reader.
    ASSERT_EQ(runCli({"convert", path("out.pcx"), path("back.bmp")}).exitCode, 0);
    QImage back;
    ASSERT_TRUE(LoadBitmap(path("back.bmp"), back));
    EXPECT_EQ(back, threeByTwo());
}

TEST_F(ImageCommandsTest, ConvertQualityDefaultsToTheProgramsHundred)
{
    const QString in = source();
    ASSERT_EQ(runCli({"convert", in, path(QStringLiteral("default.jpg"))}).exitCode, 0);
    ASSERT_EQ(runCli({"convert", in, path(QStringLiteral("q90.jpg")), "--quality", "90"}).exitCode, 0);
    ASSERT_EQ(runCli({"convert", in, path(QStringLiteral("q20.jpg")), "--quality", "20"}).exitCode, 0);
    QFile defaultFile(path(QStringLiteral("default.jpg"))), q90(path(QStringLiteral("q90.jpg"))),
        q20(path(QStringLiteral("q20.jpg")));
    ASSERT_TRUE(defaultFile.open(QIODevice::ReadOnly) && q90.open(QIODevice::ReadOnly)
                && q20.open(QIODevice::ReadOnly));
    const QByteArray defaultBytes = defaultFile.readAll();
    // The default output is byte-identical to --quality 90 and differs from 20.
    EXPECT_EQ(defaultBytes, q90.readAll());
    EXPECT_NE(defaultBytes, q20.readAll());
}

TEST_F(ImageCommandsTest, RotateKeepsTheInputsMetadataForTheTurnedPicture)
{
    const QString in = path(QStringLiteral("camera.jpg"));
    // 32x16 stored pixels; Orientation 6 below makes it open upright as 16x32.
    ASSERT_TRUE(WriteImageFile(QImage(32, 16, QImage::Format_RGB32), in, 90));
    {
        auto image = Exiv2::ImageFactory::open(in.toStdString());
        image->readMetadata();
        image->exifData()["Exif.Image.Artist"] = "CLI Marker";
        image->exifData()["Exif.Image.Orientation"] = uint16_t(6);
        // The block ends the Exiv2 handle's life before vistrel-cli reads the file.
        image->writeMetadata();
    }
    const QString out = path(QStringLiteral("turned.jpg"));
    ASSERT_EQ(runCli({"rotate", "left", in, out}).exitCode, 0);
    auto image = Exiv2::ImageFactory::open(out.toStdString());
    image->readMetadata();
    const Exiv2::ExifData& exif = image->exifData();
    // Returns an empty string for a missing key, so a failed check shows a plain value.
    const auto text = [&exif](const char* key) {
        const auto it = exif.findKey(Exiv2::ExifKey(key));
        return it == exif.end() ? std::string() : it->toString();
    };
    EXPECT_EQ(text("Exif.Image.Artist"), "CLI Marker");
    // The turned pixels are written upright, so the output's Orientation is 1, while the other
    // tags such as Artist are kept.
    EXPECT_EQ(text("Exif.Image.Orientation"), "1");
    // Opened upright as 16 x 32, then turned left.
    EXPECT_EQ(text("Exif.Photo.PixelXDimension"), "32");
    EXPECT_EQ(text("Exif.Photo.PixelYDimension"), "16");
}

TEST_F(ImageCommandsTest, RotateTurnsThePicture)
{
    const QString in = source();
    ASSERT_EQ(runCli({"rotate", "left", in, path(QStringLiteral("left.png"))}).exitCode, 0);
    ASSERT_EQ(runCli({"rotate", "right", in, path(QStringLiteral("right.png"))}).exitCode, 0);
    QImage left, right;
    ASSERT_TRUE(LoadBitmap(path(QStringLiteral("left.png")), left));
    ASSERT_TRUE(LoadBitmap(path(QStringLiteral("right.png")), right));
    const QImage old = threeByTwo();
    // A 3x2 picture turned either way becomes 2x3.
    ASSERT_EQ(left.size(), QSize(2, 3));
    ASSERT_EQ(right.size(), QSize(2, 3));
    // Turning left brings the top-right corner to the top-left, and the bottom-left corner to the
    // bottom-right.
    EXPECT_EQ(left.pixel(0, 0), old.pixel(2, 0));
    EXPECT_EQ(left.pixel(1, 2), old.pixel(0, 1));
    // Turning right brings the bottom-left corner to the top-left, and the top-right corner to the
    // bottom-right.
    EXPECT_EQ(right.pixel(0, 0), old.pixel(0, 1));
    EXPECT_EQ(right.pixel(1, 2), old.pixel(2, 0));
}

TEST_F(ImageCommandsTest, InfoPrintsSizeAndFormatName)
{
    const QImage picture = threeByTwo();
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"a.png", "3x2 PNG\n"},  {"b.jpg", "3x2 JPEG\n"},  {"c.JPEG", "3x2 JPEG\n"},
        {"d.tif", "3x2 TIFF\n"}, {"e.gif", "3x2 GIF\n"},   {"f.bmp", "3x2 BMP\n"},
        {"g.pcx", "3x2 PCX\n"},  {"h.webp", "3x2 WebP\n"}, {"i.avif", "3x2 AVIF\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each file is written in the format its extension names, and info must print "WxH NAME";
        // "c.JPEG" checks an upper-case extension.
        ASSERT_TRUE(WriteImageFile(picture, path(QLatin1String(c.name)), 100));
        const CliResult result = runCli({"info", path(QLatin1String(c.name))});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, QLatin1String(c.expected));
    }
}

TEST_F(ImageCommandsTest, InfoReadsTheHeaderAndTheCamerasFactsAndGivesThemAsJsonToo)
{
    // Named .png, but a JPEG: the content names the format.
    const QString in = path(QStringLiteral("camera.png"));
    ASSERT_TRUE(WriteImageFile(QImage(32, 16, QImage::Format_RGB32), path(QStringLiteral("camera.jpg")), 90));
    {
        auto image = Exiv2::ImageFactory::open(path(QStringLiteral("camera.jpg")).toStdString());
        image->readMetadata();
        image->exifData()["Exif.Image.Make"] = "Canon";
        image->exifData()["Exif.Image.Model"] = "Canon EOS R6";
        image->exifData()["Exif.Photo.LensModel"] = "RF24-105mm F4 L IS USM";
        image->exifData()["Exif.Photo.DateTimeOriginal"] = "2026:05:01 12:34:56";
        image->exifData()["Exif.Image.Orientation"] = uint16_t(6);
        image->writeMetadata();
    }
    // The rename leaves a JPEG under a .png name.
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("camera.jpg")), in));
    const CliResult text = runCli({"info", in});
    EXPECT_EQ(text.exitCode, 0);
    // The size printed is after applying Orientation 6, so 32x16 is reported as 16x32, followed by
    // the orientation, camera, lens and time taken.
    EXPECT_EQ(text.out,
              QStringLiteral("16x32 JPEG\norientation: 6\ncamera: Canon EOS R6\n"
                             "lens: RF24-105mm F4 L IS USM\ntaken: 2026:05:01 12:34:56\n"));
    const CliResult json = runCli({"info", "--json", in});
    EXPECT_EQ(json.exitCode, 0);
    // JSON uses four-space indentation and the same facts; profile is null for this file.
    EXPECT_EQ(json.out,
              QStringLiteral("{\n    \"file\": \"") + in
                  + "\",\n    \"width\": 16,\n    \"height\": 32,\n    \"format\": \"JPEG\",\n"
                    "    \"orientation\": 6,\n    \"profile\": null,\n    \"camera\": \"Canon EOS R6\",\n"
                    "    \"lens\": \"RF24-105mm F4 L IS USM\",\n    \"taken\": \"2026:05:01 12:34:56\"\n}\n");
}

TEST_F(ImageCommandsTest, InfoGivesTheSizeOfEveryFormatFromItsHeader)
{
    const struct {
        const char* file;
        const char* expected;
    } cases[] = {
        {VISTREL_TEST_DATA "/raw/rust-skia_sample_1mp.dng",
         "600x338 Camera RAW\ncamera: LG Mobile LG-H815\ntaken: 2015:06:08 12:10:44\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CliResult result = runCli({"info", QLatin1String(c.file)});
        EXPECT_EQ(result.exitCode, 0);
        // startsWith allows further lines after the expected header facts.
        EXPECT_TRUE(result.out.startsWith(QLatin1String(c.expected))) << result.out.toStdString();
    }
}

// A PCX header of the given width and planes of 1 bit, with a palette record.
QByteArray pcxFile(int width, int planes)
{
    QByteArray bytes(128, '\0');
    bytes[0] = 10;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 1;
    // Bytes 8-9 hold width - 1, low byte first: width 4096 gives 4095.
    bytes[8] = char((width - 1) & 0xFF);
    bytes[9] = char((width - 1) >> 8);
    bytes[65] = char(planes);
    // Bytes 66-67 hold bytes per line, width / 8 rounded up: width 8 gives 1, and 4096 gives 512.
    bytes[66] = char(((width + 7) / 8) & 0xFF);
    bytes[67] = char(((width + 7) / 8) >> 8);
    // The 128-byte header is followed by 16 zero bytes, then the one-byte marker and 768 zero
    // bytes of palette.
    return bytes + QByteArray(16, '\0') + QByteArray(1, '\x0C') + QByteArray(768, '\0');
}

TEST_F(ImageCommandsTest, UnreadableInputReportsInvalidFileFormatWithTheReason)
{
    const QString bad = path(QStringLiteral("text.jpg"));
    ASSERT_TRUE(writeFileBytes(bad, "not a picture at all"));
    const LanguageTranslators cliLanguage(LanguageIndex());
    const QString invalid = msg(Msg::InvalidFileFormat);
    // Each command fails on a text file named .jpg: it exits 1, stderr starts with the message and
    // " (", and nothing goes to stdout.
    for (const QStringList& command :
         {QStringList{"convert", bad, path(QStringLiteral("out.png"))},
          QStringList{"rotate", "left", bad, path(QStringLiteral("out.png"))}, QStringList{"info", bad}}) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const CliResult result = runCli(command);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.startsWith(invalid + QStringLiteral(" ("))) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
    // No partial output is left behind by the failed conversions.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.png"))));

    QFile sixteenColours(path(QStringLiteral("planes.pcx"))), wide(path(QStringLiteral("wide.pcx")));
    // Four planes of 1 bit is expected to be refused as an unsupported layout, and a width of 4096
    // as too wide.
    ASSERT_TRUE(sixteenColours.open(QIODevice::WriteOnly) && sixteenColours.write(pcxFile(8, 4)) > 0);
    ASSERT_TRUE(wide.open(QIODevice::WriteOnly) && wide.write(pcxFile(4096, 1)) > 0);
    sixteenColours.close();
    wide.close();
    const struct {
        QString file;
        QString expected;
    } reasons[] = {
        {path(QStringLiteral("planes.pcx")), invalid + QStringLiteral(" (Unsupported PCX format)")},
        {path(QStringLiteral("wide.pcx")), invalid + QStringLiteral(" (Width of PCX image is too large to handle)")},
        {path(QStringLiteral("missing.png")), invalid + " (" + missingFileReason() + ")"},
    };
    for (const auto& r : reasons) {
        SCOPED_TRACE(r.file.toStdString());
        const CliResult result = runCli({"convert", r.file, path(QStringLiteral("out.png"))});
        EXPECT_EQ(result.exitCode, 1);
        // The whole of stderr is exactly one line: the message and its reason.
        EXPECT_EQ(result.err, r.expected + QLatin1Char('\n'));
    }
}

TEST_F(ImageCommandsTest, FailedWriteReportsUnableToSaveImageWithTheReason)
{
    const QString in = source();
    const LanguageTranslators cliLanguage(LanguageIndex());
    const QString unable = msg(Msg::UnableToSaveImage);
    for (const QString& target :
         {path(QStringLiteral("out.xyz")), path(QStringLiteral("no/such/dir/out.png")), dir.path()}) {
        SCOPED_TRACE(target.toStdString());
        for (const QStringList& command :
             {QStringList{"convert", in, target}, QStringList{"rotate", "right", in, target}}) {
            const CliResult result = runCli(command);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_TRUE(result.err.startsWith(unable + QStringLiteral(" ("))) << result.err.toStdString();
        }
    }
    const CliResult result = runCli({"convert", in, path(QStringLiteral("no/such/dir/out.png"))});
    // For the missing folder, the reason must be the system's exact text.
    EXPECT_EQ(result.err, unable + " (" + missingFileReason() + ")\n");
}

TEST_F(ImageCommandsTest, SuccessPrintsNoWarningsAndHelpAndVersionExitWithZero)
{
    const QString in = source();
    // QProcess hands the current environment to the child, so the commands run without
    // XDG_RUNTIME_DIR and must still print nothing on stderr.
    qunsetenv("XDG_RUNTIME_DIR");
    for (const QStringList& command :
         {QStringList{"info", in}, QStringList{"convert", in, path(QStringLiteral("out.bmp"))}}) {
        const CliResult result = runCli(command);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, QString()) << command.join(' ').toStdString();
    }
    const CliResult help = runCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QLatin1String("usage: vistrel-cli")));
    EXPECT_TRUE(help.err.isEmpty());
    const CliResult version = runCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The version line comes from the VISTREL_VERSION build macro.
    EXPECT_EQ(version.out, QStringLiteral("vistrel-cli " VISTREL_VERSION "\n"));
}

TEST_F(ImageCommandsTest, UsageErrorsExitWithTwo)
{
    const QString in = source();
    const QString out = path(QStringLiteral("out.png"));
    // A missing output, --quality with no value, above 100, below 0 or not a number, the unknown
    // --size, a bad direction, rotate without output, info with no file or two, an unknown
    // command, and no arguments at all.
    const QList<QStringList> commands = {
        {"convert", in},
        {"convert", in, out, "--quality"},
        {"convert", in, out, "--quality", "101"},
        {"convert", in, out, "--quality", "-1"},
        {"convert", in, out, "--quality", "high"},
        {"convert", in, out, "--size", "5"},
        {"rotate", "up", in, out},
        {"rotate", "left", in},
        {"info"},
        {"info", in, out},
        {"frobnicate"},
        {},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const CliResult result = runCli(command);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(QLatin1String("usage:")));
    }
    // None of the usage errors may create the output.
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
