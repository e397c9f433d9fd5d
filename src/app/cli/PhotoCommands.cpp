/*
 * Implements crop, redeye and resize. One parser reads a fixed count of integers, then IN and OUT,
 * then the options each command allows. load reads the picture and optionally a shapes file, the
 * command changes them, and save writes the picture with IN's metadata and optionally the shapes.
 * Usage errors exit 2, and a load, save or resize failure exits 1.
 */
#include "cli/PhotoCommands.h"

#include "cli/CliImageFiles.h"
#include "cli/ImageCommands.h"
#include "cli/ShapesCommands.h"
#include "effects/CropOperations.h"
#include "effects/ResizeOperations.h"
#include "shapes/TQShapeList.h"
#include "text/MessageTable.h"

#include <QColor>

#include <optional>

namespace {

// The arguments of one photo command: numbers, then the picture in and out, then options.
struct PhotoArgs {
    QList<int> numbers;
    QString in;
    QString out;
    std::optional<TColor> ellipse;
    QString shapesIn;
    QString shapesOut;
};

// args is taken by value and consumed from the front. Too few numbers, or fewer than two names
// after them, fails.
std::optional<PhotoArgs> parse(QStringList args, int numberCount, bool allowEllipse, bool allowShapes)
{
    PhotoArgs parsed;
    for (int i = 0; i < numberCount; ++i) {
        bool ok = false;
        if (args.isEmpty())
            return std::nullopt;
        // A value that is not an integer, such as "1.5", leaves ok false and fails.
        parsed.numbers.append(args.takeFirst().toInt(&ok));
        if (!ok)
            return std::nullopt;
    }
    if (args.size() < 2)
        return std::nullopt;
    parsed.in = args.takeFirst();
    parsed.out = args.takeFirst();
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        // The colour is whatever QColor::fromString accepts, such as a name or #RRGGBB. An invalid
        // one fails, and a repeated --ellipse overwrites the earlier one.
        if (allowEllipse && option == QLatin1String("--ellipse") && !args.isEmpty()) {
            const QColor color = QColor::fromString(args.takeFirst());
            if (!color.isValid())
                return std::nullopt;
            parsed.ellipse = fromQColor(color);
        } else if (allowShapes && option == QLatin1String("--shapes") && args.size() >= 2) {
            parsed.shapesIn = args.takeFirst();
            parsed.shapesOut = args.takeFirst();
        } else {
            return std::nullopt;
        }
    }
    return parsed;
}

QRect regionOf(const PhotoArgs& a)
{
    // R and B are exclusive. "10 20 110 70" gives left 10, top 20, right 109 and bottom 69: a
    // 100x50 rectangle.
    return QRect(QPoint(a.numbers[0], a.numbers[1]), QPoint(a.numbers[2] - 1, a.numbers[3] - 1));
}

// Without --shapes the shape list stays empty.
bool load(const PhotoArgs& a, QImage& raster, TQShapeList& shapes, QTextStream& err)
{
    if (!loadImageForCli(a.in, raster, err))
        return false;
    if (!a.shapesIn.isEmpty() && !loadShapesForCli(a.shapesIn, shapes, err))
        return false;
    return true;
}

int save(const PhotoArgs& a, const QImage& raster, const TQShapeList& shapes, QTextStream& err)
{
    if (!saveImageForCli(raster, a.out, kStartJpgQuality, ImageMetadata::readFrom(a.in), err))
        return 1;
    // The picture is written before the shapes, so a failed shapes save still leaves OUT written
    // and exits 1.
    if (!a.shapesOut.isEmpty() && !saveShapesForCli(a.shapesOut, shapes, err))
        return 1;
    return 0;
}

int usage(QTextStream& err, const char* text)
{
    err << "usage: vistrel-cli " << text << '\n';
    return 2;
}

} // namespace

int runCrop(const QStringList& args, QTextStream&, QTextStream& err)
{
    const auto a = parse(args, 4, true, true);
    if (!a)
        return usage(err, "crop L T R B IN OUT [--ellipse COLOR] [--shapes IN.shp OUT.shp]");
    QImage raster;
    TQShapeList shapes;
    if (!load(*a, raster, shapes, err))
        return 1;
    // A frame with no pixel of the picture changes nothing, as in the window.
    CropPicture(raster, shapes, regionOf(*a), a->ellipse.has_value(), a->ellipse.value_or(0));
    return save(*a, raster, shapes, err);
}

int runRedEye(const QStringList& args, QTextStream&, QTextStream& err)
{
    const auto a = parse(args, 4, false, false);
    if (!a)
        return usage(err, "redeye L T R B IN OUT");
    QImage raster;
    // redeye accepts no --shapes, so the list stays empty and save writes only the picture.
    TQShapeList shapes;
    if (!load(*a, raster, shapes, err))
        return 1;
    RemoveRedEyes(raster, regionOf(*a));
    return save(*a, raster, shapes, err);
}

int runResize(const QStringList& args, QTextStream&, QTextStream& err)
{
    const auto a = parse(args, 2, false, true);
    if (!a)
        return usage(err, "resize W H IN OUT [--shapes IN.shp OUT.shp]");
    QImage raster;
    TQShapeList shapes;
    if (!load(*a, raster, shapes, err))
        return 1;
    const QSize size(a->numbers[0], a->numbers[1]);
    // On failure the size-specific message is printed and nothing is saved.
    if (!ResizePicture(raster, shapes, size)) {
        err << resizeFailedText(size) << '\n';
        return 1;
    }
    return save(*a, raster, shapes, err);
}
