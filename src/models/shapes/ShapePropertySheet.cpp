/*
 * Copies the editable values of a shape, or of the initial properties, into a plain sheet for the
 * property windows, and writes an edited sheet back. shapePagesFor decides which pages a kind has,
 * and applyShapeProperties writes the pen, brush, text and picture fields only for those pages.
 * The sheet holds angles as whole degrees, while shapes and initial properties hold radians. The
 * name is checked before anything is written, so a refused sheet leaves the shape unchanged.
 */
#include "shapes/ShapePropertySheet.h"

#include "shapes/InitShapeProperties.h"
#include "shapes/ShapeMath.h"
#include "shapes/TQPicture.h"
#include "shapes/TQShapeList.h"
#include "shapes/TQText.h"
#include "text/MessageTable.h"

#include <numbers>

namespace {

// Only A to Z are folded, so names that differ only in the case of other letters, such as accented
// ones, count as different.
QString asciiLower(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return result;
}

constexpr float Pi = std::numbers::pi_v<float>;

} // namespace

ShapePages shapePagesFor(TQShapeType kind)
{
    ShapePages pages;
    // Fills and pictures have no outline pen; every other kind has one.
    pages.Pen = kind != qsFill && kind != qsPicture;
    switch (kind) {
    case qsRectangle:
    case qsEllipse:
    case qsChord:
    case qsPie:
    case qsPolygon:
    case qsFill:
    case qsText:
        // Kinds not listed, such as qsLine and qsArc, get no brush page.
        pages.Brush = true;
        break;
    default:
        break;
    }
    pages.Text = kind == qsText;
    pages.Picture = kind == qsPicture;
    return pages;
}

bool canAddPoints(TQShapeType kind)
{
    return kind == qsPencil || kind == qsBezier || kind == qsPolygon;
}

int angleToDegrees(float radians)
{
    // The degrees are computed in float before rounding: 0.5 radians gives about 28.65, so 29.
    const float degrees = radians * (180.0f / Pi);
    return roundToInt(degrees);
}

float degreesToAngle(int degrees)
{
    // The rounding to whole degrees is not undone, so taking a sheet with of and applying it
    // unedited can still change QAngle slightly.
    return static_cast<float>(degrees) * (Pi / 180.0f);
}

ShapePropertySheet ShapePropertySheet::of(const TQShape& shape)
{
    ShapePropertySheet sheet;
    sheet.Kind = shape.ShapeType();
    sheet.QName = shape.QName;
    sheet.QPointLen = shape.QPointLen;
    sheet.QPointColor = shape.QPointColor;
    sheet.QPointWidth = shape.QPointWidth;
    sheet.QRectStyle = shape.QRectStyle;
    sheet.QHandleFont = shape.QHandleFont;
    sheet.QPoints = shape.QPoints;
    sheet.AngleDegrees = angleToDegrees(shape.QAngle);
    sheet.Pen = shape.QPen;
    sheet.Brush = shape.QBrush;
    sheet.IsTexture = shape.QIsTexture;
    sheet.Texture = shape.BBitmap;
    // Text and picture fields are filled only for those classes; for any other shape they keep the
    // sheet's defaults.
    if (const auto* text = dynamic_cast<const TQText*>(&shape)) {
        sheet.Font = text->QFont;
        sheet.Text = text->Text;
        sheet.Alignment = text->QAlignment;
        sheet.Balloon = text->QBalloon;
    }
    if (const auto* picture = dynamic_cast<const TQPicture*>(&shape))
        sheet.Picture = picture->QBitmap;
    return sheet;
}

ShapePropertySheet ShapePropertySheet::ofInitProperties(const InitShapeProperties& init)
{
    ShapePropertySheet sheet;
    // With qsText, shapePagesFor reports the pen, brush and text pages.
    sheet.Kind = qsText;
    sheet.QPointLen = init.InitPointLen;
    sheet.QPointColor = init.InitPointColor;
    sheet.QPointWidth = init.InitPointWidth;
    sheet.QRectStyle = init.InitRectStyle;
    sheet.QHandleFont = init.InitHandleFont;
    for (size_t i = 0; i < init.InitCoordX.size(); ++i)
        sheet.QPoints.append(QPoint(init.InitCoordX[i], init.InitCoordY[i]));
    sheet.AngleDegrees = angleToDegrees(init.InitAngle);
    sheet.Pen = {init.InitPenColor, init.InitPenWidth, init.InitPenStyle};
    sheet.IsTexture = init.InitIsTexture;
    sheet.Brush = {init.InitBrushColor, init.InitIsTexture ? bsSolid : init.InitBrushStyle};
    sheet.Texture = init.InitTexture;
    sheet.Font = init.InitFont;
    sheet.Text = init.InitText;
    sheet.Alignment = init.InitAlignment;
    sheet.Balloon = init.InitBalloon;
    return sheet;
}

std::optional<Msg> refusedShapeName(const TQShapeList& shapes, int index, const QString& name)
{
    // An empty name, or one of whitespace only, is refused before the duplicate check runs.
    if (name.trimmed().isEmpty())
        return Msg::ShapeNameSpaces;
    const QString lowered = asciiLower(name);
    // The shape at index is skipped, so it may keep its own name; an index of -1 checks the name
    // against every shape.
    for (int i = 0; i < shapes.count(); ++i) {
        if (i != index && asciiLower(shapes.at(i).QName) == lowered)
            return Msg::ShapeNameExists;
    }
    return std::nullopt;
}

std::optional<Msg> applyShapeProperties(TQShapeList& shapes, int index, const ShapePropertySheet& sheet)
{
    // An index outside the list returns nothing, the same result as a successful apply.
    if (index < 0 || index >= shapes.count())
        return std::nullopt;
    if (auto refused = refusedShapeName(shapes, index, sheet.QName))
        return refused;
    TQShape& shape = shapes.at(index);
    shape.QName = sheet.QName;
    shape.QPointLen = sheet.QPointLen;
    shape.QPointColor = sheet.QPointColor;
    shape.QPointWidth = sheet.QPointWidth;
    shape.QRectStyle = sheet.QRectStyle;
    shape.QHandleFont = sheet.QHandleFont;
    // An empty point list keeps the shape's points; otherwise CreateRect runs on the new ones.
    if (!sheet.QPoints.isEmpty()) {
        shape.QPoints = sheet.QPoints;
        shape.CreateRect();
    }
    shape.QAngle = degreesToAngle(sheet.AngleDegrees);
    const ShapePages pages = shapePagesFor(shape.ShapeType());
    if (pages.Pen)
        shape.QPen = sheet.Pen;
    if (pages.Brush) {
        shape.QBrush = sheet.Brush;
        shape.QIsTexture = sheet.IsTexture;
        // Without a texture, BBitmap keeps its old image; only QIsTexture is turned off.
        if (sheet.IsTexture)
            shape.BBitmap = sheet.Texture;
    }
    // Text fields are written only when the shape is a TQText and its kind shows the text page;
    // the same holds for the picture below.
    if (auto* text = dynamic_cast<TQText*>(&shape); text != nullptr && pages.Text) {
        text->QFont = sheet.Font;
        text->Text = sheet.Text;
        text->QAlignment = sheet.Alignment;
        text->QBalloon = sheet.Balloon;
    }
    if (auto* picture = dynamic_cast<TQPicture*>(&shape); picture != nullptr && pages.Picture)
        picture->QBitmap = sheet.Picture;
    return std::nullopt;
}

void applyInitProperties(InitShapeProperties& init, const ShapePropertySheet& sheet, bool proportional)
{
    init.InitProportional = proportional;
    init.InitPenColor = sheet.Pen.Color;
    init.InitPenWidth = sheet.Pen.Width;
    init.InitPenStyle = sheet.Pen.Style;
    init.InitBrushColor = sheet.Brush.Color;
    // Whether there is a texture is read from init, not from the sheet, so the sheet's IsTexture
    // is not used here.
    if (init.InitIsTexture) {
        init.InitTexture = sheet.Texture;
        init.InitBrushStyle = bsSolid;
    } else {
        init.InitBrushStyle = sheet.Brush.Style;
    }
    init.InitPointLen = sheet.QPointLen;
    init.InitPointColor = sheet.QPointColor;
    init.InitPointWidth = sheet.QPointWidth;
    init.InitRectStyle = sheet.QRectStyle;
    // At most as many points are taken as the arrays hold, and a sheet with fewer leaves the
    // remaining coordinates unchanged.
    for (int i = 0; i < static_cast<int>(init.InitCoordX.size()) && i < sheet.QPoints.size(); ++i) {
        init.InitCoordX[static_cast<size_t>(i)] = sheet.QPoints[i].x();
        init.InitCoordY[static_cast<size_t>(i)] = sheet.QPoints[i].y();
    }
    // InitFont and InitHandleFont are not assigned here.
    init.InitAngle = degreesToAngle(sheet.AngleDegrees);
    init.InitText = sheet.Text;
    init.InitAlignment = sheet.Alignment;
    init.InitBalloon = sheet.Balloon;
}
