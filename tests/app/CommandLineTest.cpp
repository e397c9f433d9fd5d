/*
 * Tests how the program reads its arguments before any window exists: parseCommandLine turns an
 * argument list into an action, the offending option and a new-window flag, and answerCommandLine
 * writes help, version or error text to the given streams and returns an exit status. The first
 * table covers precedence, the -- separator and Qt's own options, the next reads raw argv in the
 * locale encoding, and the last starts the built program with no display.
 */
#include "desktop/CommandLine.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

// Prepends the program name so each case lists only what follows it, as argv would.
QStringList args(const QStringList& rest)
{
    return QStringList{QStringLiteral("vistrel")} + rest;
}

struct Answer {
    int status;
    QString out;
    QString err;
};

// Rewinds the temporary stream and reads up to 4096 bytes; truncating to fread's count drops the
// unused zero bytes before decoding.
QString readBack(std::FILE* file)
{
    std::rewind(file);
    QByteArray bytes(4096, '\0');
    bytes.truncate(qsizetype(std::fread(bytes.data(), 1, size_t(bytes.size()), file)));
    return QString::fromLocal8Bit(bytes);
}

// Two fresh temporary files take the place of stdout and stderr; both are read back and closed
// once the status is known.
Answer answer(const CommandLine& command)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = answerCommandLine(command, out, err);
    Answer result{status, readBack(out), readBack(err)};
    std::fclose(out);
    std::fclose(err);
    return result;
}

} // namespace

TEST(CommandLine, OptionsDecideBeforeTheWindow)
{
    // Each expected value is action, offending option, then the new-window flag, and {} is the
    // default plain start. Help or version wins over --new-window, the first of them decides, and
    // an unknown option reported is the first one met. After -- every name is a file. -platform
    // takes the next argument as its value even when it looks like an option, -style=fusion
    // carries its own, and -reverse takes none, so the -x after it is judged.
    const struct {
        const char* what;
        QStringList arguments;
        CommandLine expected;
    } cases[] = {
        {"nothing", args({}), {}},
        {"a picture", args({"photo.jpg"}), {}},
        {"help", args({"--help"}), {Action::Help, {}}},
        {"short help after a file", args({"photo.jpg", "-h"}), {Action::Help, {}}},
        {"version", args({"--version"}), {Action::Version, {}}},
        {"the first decides", args({"--version", "--help"}), {Action::Version, {}}},
        {"an unknown option", args({"--verbose", "--help"}), {Action::UnknownOption, "--verbose"}},
        {"a lone dash", args({"-"}), {Action::UnknownOption, "-"}},
        {"a short unknown", args({"-x", "photo.jpg"}), {Action::UnknownOption, "-x"}},
        {"a near miss of help", args({"--helps"}), {Action::UnknownOption, "--helps"}},
        {"names after -- are files", args({"--", "--help", "-x"}), {}},
        {"a window of its own", args({"--new-window", "photo.jpg"}), {Action::Start, {}, true}},
        {"help still decides", args({"--new-window", "--help"}), {Action::Help, {}}},
        {"a file named so", args({"--", "--new-window"}), {}},
        {"Qt's option with its value", args({"-platform", "--help-me", "photo.jpg"}), {}},
        {"Qt's option with two dashes", args({"--style", "-fusion"}), {}},
        {"Qt's option with =", args({"-style=fusion", "--bogus"}), {Action::UnknownOption, "--bogus"}},
        {"Qt's flag takes no value", args({"-reverse", "-x"}), {Action::UnknownOption, "-x"}},
        {"a Qt name with =, not a Qt option", args({"-=platform"}), {Action::UnknownOption, "-=platform"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parseCommandLine(c.arguments), c.expected);
    }
}

TEST(CommandLine, ArgvIsReadAsTheLocaleEncodes)
{
    // The second argument is non-ASCII text in the local 8-bit encoding; parsing must decode it
    // and still report --versio as unknown.
    const char* argv[] = {"vistrel", "фото.jpg", "--versio"};
    EXPECT_EQ(parseCommandLine(3, argv), (CommandLine{Action::UnknownOption, "--versio"}));
}

TEST(CommandLine, AnswersGoToTheirStreamWithTheirStatus)
{
    // Help and version go to out with status 0 and nothing on err; an unknown option goes to err
    // only, with status 2.
    const Answer help = answer({Action::Help, {}});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: vistrel [OPTION]... [FILE | FOLDER]\n"));
    EXPECT_TRUE(help.out.contains("--version"));
    EXPECT_TRUE(help.out.contains("--new-window"));
    EXPECT_EQ(help.err, QString());

    const Answer version = answer({Action::Version, {}});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "vistrel " VISTREL_VERSION "\n");

    const Answer unknown = answer({Action::UnknownOption, "--frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, QString());
    EXPECT_EQ(unknown.err, "vistrel: unknown option '--frobnicate'\nTry 'vistrel --help' for more information.\n");
}

// The program itself, where no display can be opened: only an answer before Qt starts can succeed.
TEST(CommandLine, ProgramAnswersWithoutADisplay)
{
    const struct {
        QStringList arguments;
        int status;
        const char* outStart;
        const char* errStart;
    } cases[] = {
        {{"--help"}, 0, "Usage: vistrel", ""},
        {{"--version"}, 0, "vistrel " VISTREL_VERSION "\n", ""},
        {{"--nonsense"}, 2, "", "vistrel: unknown option '--nonsense'"},
    };
    // Both display variables are removed and the xcb platform forced, so any attempt to open a
    // window fails.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VISTREL_PROGRAM), c.arguments);
        // A 30 s bound, so a hang fails the case instead of stalling the run.
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.status);
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        // Only the start of each stream is compared, for the length of the expected prefix; an
        // empty prefix accepts any output.
        EXPECT_EQ(out.left(qstrlen(c.outStart)), QLatin1String(c.outStart)) << out.toStdString();
        EXPECT_EQ(err.left(qstrlen(c.errStart)), QLatin1String(c.errStart)) << err.toStdString();
    }
}
