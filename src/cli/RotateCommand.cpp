/*
 * Runs the rotate command. It needs a direction (left or right) and two paths: it loads the first,
 * rotates it with RotateLeft or RotateRight, and writes it to the second with the input file's
 * metadata at kStartJpgQuality. The exit code is 2 for bad usage, 1 for a failed load or save and
 * 0 for success.
 */
#include "cli/ImageCommands.h"

#include "base/MessageTable.h"
#include "image/io/ImageWriter.h"
#include "image/io/LoadBitmap.h"
#include "image/io/Rotation.h"

int runRotate(const QStringList& args, QTextStream&, QTextStream& err)
{
    if (args.size() != 3 || (args[0] != QLatin1String("left") && args[0] != QLatin1String("right"))) {
        err << "usage: vistrel-cli rotate left|right IN OUT\n";
        return 2;
    }
    QImage image;
    if (!LoadBitmap(args[1], image)) {
        err << msg(Msg::InvalidFileFormat) << '\n';
        return 1;
    }
    if (args[0] == QLatin1String("left"))
        RotateLeft(image);
    else
        RotateRight(image);
    if (!WriteImageFile(image, args[2], kStartJpgQuality, ImageMetadata::readFrom(args[1]))) {
        err << msg(Msg::UnableToSaveImage) << '\n';
        return 1;
    }
    return 0;
}
