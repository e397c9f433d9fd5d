/*
 * Checks the command-line help, the handling of an unknown command, and that the manual page
 * source and the shell completion script know every command printed by --help and every effect
 * from namedEffects. Both files are read from the source tree through VISTREL_SOURCE_DIR and
 * searched with regular expressions.
 */
#include "cli/CliRunner.h"
#include "effects/EffectDispatch.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString sourceText(const char* path)
{
    QFile file(QStringLiteral(VISTREL_SOURCE_DIR "/") + QLatin1String(path));
    // Returns an empty string when the file cannot be opened; the callers assert it is not empty,
    // so a missing file fails the test.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The command names of the usage, in its order: "  vistrel-cli NAME ..." lines.
QStringList commandsOfUsage(const QString& usage)
{
    QStringList names;
    // Multiline mode makes ^ match at each line, so only lines indented by two spaces and naming a
    // lowercase command followed by a space are counted.
    const QRegularExpression line(QStringLiteral("^  vistrel-cli ([a-z]+) "), QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& match : line.globalMatch(usage))
        names << match.captured(1);
    return names;
}

// The words of a completion list: `local NAME="..."`.
QStringList completionWords(const QString& script, const QString& name)
{
    const QRegularExpression list(QStringLiteral("local %1=\"([^\"]*)\"").arg(name));
    // Uses the first match only and splits its quoted text on whitespace; no match gives an empty
    // list.
    return list.match(script).captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

} // namespace

TEST(CliUsage, ShortHelpAndUnknownCommands)
{
    const CliResult help = runCli({"--help"});
    const CliResult shortHelp = runCli({"-h"});
    EXPECT_EQ(shortHelp.exitCode, 0);
    EXPECT_EQ(shortHelp.out, help.out);

    // An unknown command exits 2, prints nothing on stdout, and writes the error and then the
    // usage to stderr.
    const CliResult unknown = runCli({"frobnicate", "x"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, QString());
    EXPECT_TRUE(unknown.err.startsWith("vistrel-cli: unknown command 'frobnicate'\nusage: vistrel-cli COMMAND"))
        << unknown.err.toStdString();
}

// A command or effect added to the program and forgotten in the manual page or the completion.
TEST(CliUsage, ManualPageAndCompletionKnowEveryCommandAndEffect)
{
    const QStringList commands = commandsOfUsage(runCli({"--help"}).out);
    // The lower bound stops a regex that matches nothing from turning the loops below into passing
    // no-ops.
    ASSERT_GE(commands.size(), 13);
    const QString manual = sourceText("data/man/vistrel-cli.1.in");
    const QString completion = sourceText("data/completion/vistrel-cli");
    ASSERT_FALSE(manual.isEmpty());
    ASSERT_FALSE(completion.isEmpty());
    // The completion's command list must match the usage list in the same order.
    EXPECT_EQ(completionWords(completion, QStringLiteral("commands")), commands);
    for (const QString& command : commands) {
        SCOPED_TRACE(command.toStdString());
        EXPECT_TRUE(manual.contains(
            QRegularExpression(QStringLiteral("^\\.BI \"?%1[ \"]").arg(command), QRegularExpression::MultilineOption)));
        // The completion must hold "command:" preceded by a space or an opening parenthesis.
        EXPECT_TRUE(completion.contains(QRegularExpression(QStringLiteral("[ (]%1:").arg(command))));
    }

    QStringList effects;
    for (const NamedEffect& effect : namedEffects())
        effects << QString::fromLatin1(effect.name);
    EXPECT_EQ(completionWords(completion, QStringLiteral("effects")), effects);
    for (const QString& effect : effects) {
        SCOPED_TRACE(effect.toStdString());
        EXPECT_TRUE(manual.contains(
            QRegularExpression(QStringLiteral("^\\.BR? %1( ,)?$").arg(effect), QRegularExpression::MultilineOption)));
    }
}
