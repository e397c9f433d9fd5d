/*
 * Reads the desktop program's arguments before any Qt object exists, and answers help, version and
 * usage errors on the console. parseCommandLine walks the arguments once: it skips names, steps
 * over the options Qt takes for itself with the help of qtOption, and stops at the first argument
 * that decides the outcome. The argv overload only turns argv into strings for it.
 * answerCommandLine then prints what a result other than Start asks for and returns the exit
 * status.
 */
#include "desktop/CommandLine.h"

#include <QLatin1StringView>

namespace {

constexpr int kUsageError = 2;

// The options QGuiApplication, QApplication and the X11 platform take out of the arguments
// themselves, each with one dash or two; a value follows as the next argument or after '='.
// Names between spaces.
constexpr QLatin1StringView kQtOptionsWithValue(" platform platformpluginpath platformtheme plugin qwindowgeometry "
                                                "qwindowicon qwindowtitle session display geometry title icon name "
                                                "style stylesheet ");
// The lists are matched with a space on each side of the name, so "plat" never matches inside
// "platform", and "platform" never matches the start of "platformpluginpath".
constexpr QLatin1StringView kQtFlags(" reverse widgetcount sync nograb dograb ");

enum class QtOption { None, Flag, WithValue };

// Strips two dashes or one and any "=value", then looks the bare name up in both lists. For
// example, "--style=fusion" and "-style" both become "style", which is WithValue.
QtOption qtOption(const QString& argument)
{
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    // Without '=' indexOf gives -1, and left(-1) keeps the whole string.
    name = name.left(name.indexOf(QLatin1Char('=')));
    // A lone "-" or an argument like "-=x" leaves no name, so it is reported as an unknown option.
    if (name.isEmpty())
        return QtOption::None;
    const QString listed = QLatin1Char(' ') + name + QLatin1Char(' ');
    if (kQtOptionsWithValue.contains(listed))
        return QtOption::WithValue;
    if (kQtFlags.contains(listed))
        return QtOption::Flag;
    return QtOption::None;
}

const char kHelp[] = "Usage: vistrel [OPTION]... [FILE | FOLDER]\n"
                     "Vistrel, a photo viewer and light editor. The last session's state is restored,\n"
                     "then the picture FILE opens, or the folder FOLDER is shown in the browser.\n"
                     "When Vistrel already runs in this session, its window comes to the front and\n"
                     "opens FILE or FOLDER instead, and this command ends at once.\n"
                     "\n"
                     "  -h, --help        show this help and exit\n"
                     "      --version     show the version and exit\n"
                     "      --new-window  start a program of its own even when Vistrel already runs\n"
                     "  --                end of the options: a name after it may begin with '-'\n"
                     "\n"
                     "Qt's own options (-platform, -style, -reverse, ...) are accepted too.\n"
                     "Exit status: 0 normally, 2 for an unknown option.\n"
                     "Batch work without a window: vistrel-cli. More: man vistrel.\n";

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine start;
    // Starts at 1 to pass over the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        // Picture and folder names are not options; they are left in place for the later open
        // request.
        if (!argument.startsWith(QLatin1Char('-')))
            continue;
        // Returns at once, so whatever comes first wins. "--new-window --help" gives Help, and an
        // unknown option placed before "--help" gives UnknownOption.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return {CommandLine::Action::Help, {}};
        if (argument == QLatin1String("--version"))
            return {CommandLine::Action::Version, {}};
        if (argument == QLatin1String("--new-window")) {
            start.newWindow = true;
            continue;
        }
        const QtOption option = qtOption(argument);
        if (option == QtOption::None)
            return {CommandLine::Action::UnknownOption, argument};
        // The value is the next argument, so it is stepped over even when it begins with '-', as
        // in "-title -x". If the option is the last argument, the loop simply ends.
        if (option == QtOption::WithValue && !argument.contains(QLatin1Char('=')))
            ++i;
    }
    return start;
}

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Names are decoded with the local 8-bit codec, the same one answerCommandLine uses to print
    // an unknown option back.
    return parseCommandLine(arguments);
}

int answerCommandLine(const CommandLine& command, std::FILE* out, std::FILE* err)
{
    switch (command.action) {
    case CommandLine::Action::Help:
        std::fputs(kHelp, out);
        return 0;
    case CommandLine::Action::Version:
        std::fputs("vistrel " VISTREL_VERSION "\n", out);
        return 0;
    case CommandLine::Action::UnknownOption:
        std::fprintf(err, "vistrel: unknown option '%s'\nTry 'vistrel --help' for more information.\n",
                     command.option.toLocal8Bit().constData());
        return kUsageError;
    // Start prints nothing and falls through to status 0.
    case CommandLine::Action::Start:
        break;
    }
    return 0;
}
