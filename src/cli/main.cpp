/*
 * Entry point of the command-line tool: it runs the handler whose name equals the first argument
 * and returns that handler's result as the exit code. An empty or unknown command prints every
 * usage line and exits with 2.
 */
#include "base/LargeFrameAllocator.h"
#include "cli/CliCommand.h"
#include "cli/EffectCommand.h"
#include "cli/ImageCommands.h"
#include "cli/ShapesCommands.h"
#include "cli/ThumbsCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <array>
#include <cstdio>

namespace {

// Each entry is a name, its usage line and its handler. Usage lines print in this order, and the
// array size must equal the number of entries.
const std::array<CliCommand, 7> kCommands = {{
    {"convert", "convert IN OUT [--quality N]", runConvert},
    {"rotate", "rotate left|right IN OUT", runRotate},
    {"info", "info IN", runInfo},
    {"effect", "effect NAME AMOUNT IN OUT [--seed S]", runEffect},
    {"render", "render IMAGE SHAPES.shp OUT", runRender},
    {"shapes", "shapes FILE.shp [--resave OUT.shp]", runShapes},
    {"thumbs", "thumbs FOLDER [--size N]", runThumbs},
}};

int printUsage(QTextStream& err)
{
    err << "usage: vistrel-cli COMMAND ARGS...\n";
    for (const CliCommand& c : kCommands)
        err << "  vistrel-cli " << c.usage << '\n';
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // Text drawing needs fonts, so a GUI application on the offscreen platform.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    keepLargeFramesForReuse();
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // mid(1) drops the program name and takeFirst removes the command name, so each handler
    // receives only its own arguments.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return printUsage(err);
    const QString name = args.takeFirst();
    for (const CliCommand& c : kCommands) {
        if (name == QLatin1String(c.name))
            return c.run(args, out, err);
    }
    return printUsage(err);
}
