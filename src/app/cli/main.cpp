/*
 * Entry point of vistrel-cli. It sets up the process and a GUI application on the offscreen
 * platform, then handles help and version. Otherwise the first argument is matched against the
 * command table and the rest goes to that command's handler. The handler's return value is the
 * exit code. Codes are 0 on success, 1 when the work fails and 2 on wrong usage, including no
 * command or an unknown one.
 */
#include "cli/CliCommand.h"
#include "cli/EffectCommand.h"
#include "cli/GifCommand.h"
#include "cli/ImageCommands.h"
#include "cli/PhotoCommands.h"
#include "cli/SettingsCommand.h"
#include "cli/ShapesCommands.h"
#include "cli/SlidesCommand.h"
#include "cli/ThumbsCommand.h"
#include "memory/LargeFrameAllocator.h"
#include "names/NativeNames.h"
#include "save/AtomicSave.h"
#include "text/Language.h"

#include <QGuiApplication>

#include <array>
#include <cstdio>

namespace {

constexpr int kUsageError = 2;

// Each entry holds a name, its usage line and its handler; printUsage lists them in this order,
// and the first name that matches wins.
const std::array<CliCommand, 13> kCommands = {{
    {"convert", "convert IN OUT [--quality N]", runConvert},
    {"rotate", "rotate left|right IN OUT", runRotate},
    {"info", "info [--json] IN", runInfo},
    {"effect", "effect NAME AMOUNT IN OUT [--seed S]", runEffect},
    {"render", "render IMAGE SHAPES.shp OUT", runRender},
    {"shapes", "shapes FILE.shp [--resave OUT.shp]", runShapes},
    {"crop", "crop L T R B IN OUT [--ellipse COLOR] [--shapes IN.shp OUT.shp]", runCrop},
    {"redeye", "redeye L T R B IN OUT", runRedEye},
    {"resize", "resize W H IN OUT [--shapes IN.shp OUT.shp]", runResize},
    {"thumbs", "thumbs FOLDER [--size N]", runThumbs},
    {"settings", "settings FILE [--resave OUT]", runSettings},
    {"slides", "slides FILE.sld", runSlides},
    {"gif", "gif OUT.gif --interval SECONDS [--no-loop] (--list FILE.sld | FILES...)", runGif},
}};

void printUsage(QTextStream& stream)
{
    stream << "usage: vistrel-cli COMMAND ARGS...\n";
    for (const CliCommand& c : kCommands)
        stream << "  vistrel-cli " << c.usage << '\n';
    stream << "  vistrel-cli -h | --help | --version\n"
              "exit codes: 0 success, 1 the work failed, 2 wrong usage\n";
}

// The CLI's own messages are its output; Qt's notes about the environment are not.
void dropQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs(qPrintable(message), stderr);
        std::fputc('\n', stderr);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    ignoreFileSizeSignal();
    // Installed before QGuiApplication exists, so notes from its startup are dropped too.
    qInstallMessageHandler(dropQtMessages);
    // Text drawing needs fonts, so a GUI application on the offscreen platform.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    keepLargeFramesForReuse();
    // Created after the environment is set, since the platform is chosen when the application is
    // constructed.
    QGuiApplication app(argc, argv);
    ApplyLanguage();
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Not QCoreApplication::arguments(): it turns a file name that is not UTF-8 into another name.
    QStringList args = decodedArguments(argc, argv);
    // Help and version apply only as the sole argument; "convert --help" goes to the convert
    // command.
    if (args == QStringList{QStringLiteral("--help")} || args == QStringList{QStringLiteral("-h")}) {
        printUsage(out);
        return 0;
    }
    if (args == QStringList{QStringLiteral("--version")}) {
        out << "vistrel-cli " << VISTREL_VERSION << '\n';
        return 0;
    }
    if (args.isEmpty()) {
        printUsage(err);
        return kUsageError;
    }
    // The command name is removed, so each handler sees only its own arguments.
    const QString name = args.takeFirst();
    for (const CliCommand& c : kCommands) {
        if (name == QLatin1String(c.name))
            return c.run(args, out, err);
    }
    err << "vistrel-cli: unknown command '" << name << "'\n";
    printUsage(err);
    return kUsageError;
}
