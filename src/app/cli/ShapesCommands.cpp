/*
 * Turns shape lists into JSON and loads or saves shape files with the CLI's error messages.
 * shapeJson writes the fields every shape has, adds text or picture fields by shape type, and
 * shapesJson wraps the list with its count and current index. The settings command also uses
 * shapesJson for its image section. render draws a shape file over a picture through a Document,
 * and shapes prints a shape file and can save it again.
 */
#include "cli/ShapesCommands.h"

#include "cli/CliImageFiles.h"
#include "cli/ImageCommands.h"
#include "image/Document.h"
#include "records/RecordReader.h"
#include "shapes/ShapesFile.h"
#include "shapes/TQPicture.h"
#include "shapes/TQText.h"
#include "text/MessageTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>

namespace {

// Indexed by ShapeType(), so the names must follow the order of the shape type values.
constexpr std::array<const char*, QShapeTypeCount> kKindNames = {
    "pencil", "line", "arc", "bezier", "rectangle", "ellipse", "chord", "pie", "polygon", "fill", "text", "picture",
};

QJsonObject pointJson(QPoint p)
{
    return {{"x", p.x()}, {"y", p.y()}};
}

QJsonObject sizeJson(const QImage& image)
{
    return {{"width", image.width()}, {"height", image.height()}};
}

// Like the settings dump's font but held in a QJsonObject, whose output sorts keys alphabetically,
// so the order written here does not matter.
QJsonObject fontJson(const ShapeFont& font)
{
    return {{"name", font.Name},
            {"color", qint64(font.Color)},
            {"size", font.Size()},
            {"charset", font.Charset},
            {"style", font.Style}};
}

QJsonArray pointsJson(const TPointArr& points)
{
    QJsonArray array;
    for (const QPoint& p : points)
        array.append(pointJson(p));
    return array;
}

void addTextFields(const TQText& text, QJsonObject& json)
{
    json["lines"] = QJsonArray::fromStringList(text.Text);
    json["balloon"] = text.QBalloon;
    json["alignment"] = text.QAlignment;
    json["font"] = fontJson(text.QFont);
}

// A picture shape's bitmap as its size plus its transparency flag.
void addPictureFields(const TQPicture& picture, QJsonObject& json)
{
    QJsonObject bitmap = sizeJson(picture.QBitmap.image());
    bitmap["transparent"] = picture.QBitmap.transparent();
    json["picture"] = bitmap;
}

QJsonObject shapeJson(const TQShape& shape)
{
    QJsonObject json{
        {"name", shape.QName},
        {"kind", kKindNames[shape.ShapeType()]},
        {"angle", double(shape.QAngle)},
        {"center", pointJson(shape.QCenter)},
        {"focused", shape.QFocused},
        {"isCenter", shape.QIsCenter},
        {"isTexture", shape.QIsTexture},
        {"handles",
         QJsonObject{{"length", shape.QPointLen},
                     {"width", shape.QPointWidth},
                     {"color", qint64(shape.QPointColor)},
                     {"frameStyle", shape.QRectStyle}}},
        {"rect",
         QJsonObject{{"left", shape.QRect.Left},
                     {"top", shape.QRect.Top},
                     {"right", shape.QRect.Right},
                     {"bottom", shape.QRect.Bottom}}},
        {"points", pointsJson(shape.QPoints)},
        {"pen",
         QJsonObject{{"color", qint64(shape.QPen.Color)}, {"width", shape.QPen.Width}, {"style", shape.QPen.Style}}},
        {"brush", QJsonObject{{"color", qint64(shape.QBrush.Color)}, {"style", shape.QBrush.Style}}},
        {"texture", sizeJson(shape.BBitmap.image())},
        {"handleFont", fontJson(shape.QHandleFont)},
    };
    // The static casts rely on ShapeType() matching the shape's real class.
    if (shape.ShapeType() == qsText)
        addTextFields(static_cast<const TQText&>(shape), json);
    if (shape.ShapeType() == qsPicture)
        addPictureFields(static_cast<const TQPicture&>(shape), json);
    return json;
}

} // namespace

// The list in order, with count and the list's current index QShapeIndex.
QJsonObject shapesJson(const TQShapeList& shapes)
{
    QJsonArray list;
    for (int i = 0; i < shapes.count(); ++i)
        list.append(shapeJson(shapes.at(i)));
    return {{"count", shapes.count()}, {"current", shapes.QShapeIndex}, {"shapes", list}};
}

bool loadShapesForCli(const QString& file, TQShapeList& shapes, QTextStream& err)
{
    RecordReader reader;
    QString reason;
    if (!reader.openFile(file))
        reason = reader.openError();
    else if (!ReadQShapes(reader, shapes))
        reason = QStringLiteral("shape %1 is cut short or damaged").arg(shapes.count() + 1);
    else
        return true;
    err << messageWithReason(msg(Msg::UnableToLoadShapes), reason) << '\n';
    return false;
}

bool saveShapesForCli(const QString& file, const TQShapeList& shapes, QTextStream& err)
{
    QString reason;
    if (SaveQShapes(file, shapes, &reason))
        return true;
    err << messageWithReason(msg(Msg::UnableToSaveShapes), reason) << '\n';
    return false;
}

int runRender(const QStringList& args, QTextStream&, QTextStream& err)
{
    if (args.size() != 3) {
        err << "usage: vistrel-cli render IMAGE SHAPES OUT\n";
        return 2;
    }
    QImage raster;
    if (!loadImageForCli(args[0], raster, err)) {
        return 1;
    }
    Document doc;
    // Shapes are loaded before the raster is moved into the document, so a failed load still exits
    // 1 without building a composition.
    if (!loadShapesForCli(args[1], doc.QShapes, err))
        return 1;
    doc.setRaster(std::move(raster));
    // The document counts as a file image, so outputComposition draws the shapes over the loaded
    // raster.
    doc.ImageType = qitFile;
    // The composed picture is saved with the metadata of the input image.
    if (!saveImageForCli(doc.outputComposition(), args[2], kStartJpgQuality, ImageMetadata::readFrom(args[0]), err)) {
        return 1;
    }
    return 0;
}

int runShapes(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const bool resave = args.size() == 3 && args[1] == QLatin1String("--resave");
    if (args.size() != 1 && !resave) {
        err << "usage: vistrel-cli shapes FILE [--resave OUT]\n";
        return 2;
    }
    TQShapeList shapes;
    if (!loadShapesForCli(args[0], shapes, err))
        return 1;
    // The JSON is printed before any resave, so it appears even if saving fails.
    out << QJsonDocument(shapesJson(shapes)).toJson(QJsonDocument::Indented);
    out.flush();
    if (resave && !saveShapesForCli(args[2], shapes, err))
        return 1;
    return 0;
}
