// Every command that fails on a file says why on stderr: the program's message, then the
// system's reason or what is wrong with the file.
#include "CliRunner.h"

#include "image/io/ImageWriter.h"
#include "save/AtomicSave.h"
#include "shapes/ShapeFileFixtures.h"
#include "shapes/ShapesFile.h"
#include "text/Language.h"
#include "text/MessageTable.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

namespace {

// Builds the expected stderr line: the translated message, a space, then the reason in
// parentheses.
QString withReason(Msg message, const QString& reason)
{
    return msg(message) + QStringLiteral(" (") + reason + QLatin1Char(')');
}

// The system's text for a write past the file-size limit, in the installed language.
QString fileTooLargeReason(const QString& path)
{
    QString reason;
    // Saves 1024 bytes under a 16-byte limit so the write fails, and the reason it reports is the
    // text a real over-limit save should print.
    underFileSizeLimit(16, [&] { return saveFileContents(path, QByteArray(1024, 'x'), reason); });
    return reason;
}

// vistrel-cli with the file-size limit a shared machine may set, and SIGXFSZ as a fresh shell
// leaves it: fatal unless the program ignores it.
CliResult runCliUnderFileSizeLimit(const QStringList& args, rlim_t limitBytes)
{
    QProcess process;
    // The modifier runs in the child after fork and before exec. SIGXFSZ goes back to its default,
    // fatal action, and only the soft file-size limit is lowered; the hard limit is kept.
    process.setChildProcessModifier([limitBytes] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = limitBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(QStringLiteral(VISTREL_CLI), args);
    // A timeout, or a death such as one from SIGXFSZ, gives exit code -1 with no output, which
    // fails the exit-code check.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, {}, {}};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class CliFailuresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TQShapeList shapes;
        buildRichList(shapes);
        // The count is kept because the "cut short" message is expected to name shape number
        // shapeCount.
        shapeCount = shapes.count();
        // The rich shape list is saved whole, and cut.shp is the same bytes less the last one, so
        // the final shape is damaged.
        ASSERT_TRUE(SaveQShapes(path("rich.shp"), shapes));
        ASSERT_TRUE(writeFileBytes(path("cut.shp"), readFileBytes(path("rich.shp")).chopped(1)));
        QImage picture(300, 200, QImage::Format_RGB32);
        // A 300x200 gradient, so converted files carry real data; as a 24-bit BMP it is 180000
        // bytes of pixels, far over the 16 KiB limit used below.
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 7 + y * 3, y * 11 + x, (x * y) & 0xFF));
        }
        ASSERT_TRUE(WriteImageFile(picture, path("in.png"), 100));
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    int shapeCount = 0;
};

TEST_F(CliFailuresTest, EachFailureNamesItsReason)
{
    // Installs the build's language so msg() yields the same text that vistrel-cli prints.
    const LanguageTranslators cliLanguage(LanguageIndex());
    const QString missing = missingFileReason();
    // A path under folders that do not exist, so saving there fails with the missing-file reason.
    const QString nowhere = path("no/such/folder/out");
    const struct {
        QStringList args;
        QString error;
    } cases[] = {
        {{"shapes", path("missing.shp")}, withReason(Msg::UnableToLoadShapes, missing)},
        {{"shapes", path("cut.shp")},
         withReason(Msg::UnableToLoadShapes, QStringLiteral("shape %1 is cut short or damaged").arg(shapeCount))},
        {{"shapes", path("rich.shp"), "--resave", nowhere}, withReason(Msg::UnableToSaveShapes, missing)},
        {{"render", path("in.png"), path("missing.shp"), path("out.png")},
         withReason(Msg::UnableToLoadShapes, missing)},
        {{"resize", "10", "10", path("in.png"), path("out.png"), "--shapes", path("rich.shp"), nowhere},
         withReason(Msg::UnableToSaveShapes, missing)},
        {{"settings", path("missing.dat")}, withReason(Msg::UnableToLoadSettings, missing)},
        {{"slides", path("missing.sld")}, withReason(Msg::InvalidFileFormat, missing)},
    };
    // Each case must exit 1, and its last stderr line must match exactly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliResult result = runCli(c.args);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.lastErrorLine(), c.error.toStdString());
    }
}

TEST_F(CliFailuresTest, ASaveOverTheFileSizeLimitIsAFailureWithItsReasonNotADeath)
{
    const LanguageTranslators cliLanguage(LanguageIndex());
    // The reason is taken in this process beforehand, so the child's text is compared with the
    // system's real wording.
    const QString tooLarge = fileTooLargeReason(path("probe.bin"));
    // The old contents show whether a failed save leaves the target untouched.
    ASSERT_TRUE(writeFileBytes(path("old.bmp"), "previous contents"));
    const CliResult result = runCliUnderFileSizeLimit({"convert", path("in.png"), path("old.bmp")}, 16 * 1024);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.lastErrorLine(), withReason(Msg::UnableToSaveImage, tooLarge).toStdString());
    // The failed save must not have truncated or replaced the existing file.
    EXPECT_EQ(readFileBytes(path("old.bmp")), "previous contents");
}

} // namespace
