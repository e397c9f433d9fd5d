#include "cli/ImageCommands.h"

#include "cli/CliImageFiles.h"

#include <QFileInfo>

namespace {

QString formatName(const QString& file)
{
    const QString ext = QFileInfo(file).suffix().toUpper();
    if (ext == QLatin1String("JPG"))
        return QStringLiteral("JPEG");
    if (ext == QLatin1String("TIF"))
        return QStringLiteral("TIFF");
    return ext;
}

} // namespace

int runInfo(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 1) {
        err << "usage: vistrel-cli info IN\n";
        return 2;
    }
    QImage image;
    if (!loadImageForCli(args[0], image, err)) {
        return 1;
    }
    out << image.width() << 'x' << image.height() << ' ' << formatName(args[0]) << '\n';
    return 0;
}
