/*
 * Implements convert: reads IN and writes OUT with IN's metadata at the start or given JPEG
 * quality. Bad usage exits 2, and a load or save failure exits 1.
 */
#include "cli/ImageCommands.h"

#include "cli/CliImageFiles.h"

namespace {

bool parseQuality(const QString& text, int& quality)
{
    bool ok = false;
    quality = text.toInt(&ok);
    return ok && quality >= 0 && quality <= 100;
}

} // namespace

int runConvert(const QStringList& args, QTextStream&, QTextStream& err)
{
    int quality = kStartJpgQuality;
    // Only "IN OUT" or "IN OUT --quality N" is accepted. "--quality 150" fails parseQuality and
    // prints usage.
    const bool withQuality = args.size() == 4 && args[2] == QLatin1String("--quality");
    if ((args.size() != 2 && !withQuality) || (withQuality && !parseQuality(args[3], quality))) {
        err << "usage: vistrel-cli convert IN OUT [--quality 0..100]\n";
        return 2;
    }
    QImage image;
    if (!loadImageForCli(args[0], image, err)) {
        return 1;
    }
    if (!saveImageForCli(image, args[1], quality, ImageMetadata::readFrom(args[0]), err)) {
        return 1;
    }
    return 0;
}
