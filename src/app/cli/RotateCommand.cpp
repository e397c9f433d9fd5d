/*
 * Rotates a picture a quarter turn from the command line: it checks the arguments, loads IN, turns
 * it in place, then saves OUT with IN's metadata at the starting JPEG quality; it exits 2 on bad
 * usage and 1 on a failed load or save.
 */
#include "cli/ImageCommands.h"

#include "cli/CliImageFiles.h"
#include "image/common/Rotation.h"

int runRotate(const QStringList& args, QTextStream&, QTextStream& err)
{
    if (args.size() != 3 || (args[0] != QLatin1String("left") && args[0] != QLatin1String("right"))) {
        err << "usage: vistrel-cli rotate left|right IN OUT\n";
        return 2;
    }
    QImage image;
    if (!loadImageForCli(args[1], image, err)) {
        return 1;
    }
    if (args[0] == QLatin1String("left"))
        RotateLeft(image);
    else
        RotateRight(image);
    if (!saveImageForCli(image, args[2], kStartJpgQuality, ImageMetadata::readFrom(args[1]), err)) {
        return 1;
    }
    return 0;
}
