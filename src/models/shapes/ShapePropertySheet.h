#pragma once

#include "shapes/ShapeBitmap.h"
#include "shapes/ShapeBrush.h"
#include "shapes/ShapeEnums.h"
#include "shapes/ShapeFont.h"
#include "shapes/ShapePen.h"
#include "shapes/TQShape.h"

#include <QStringList>

#include <optional>

class TQShapeList;
struct InitShapeProperties;
enum class Msg : int;

// Which pages of the property windows a kind of shape has.
struct ShapePages {
    bool Pen = false;
    bool Brush = false;
    bool Text = false;
    bool Picture = false;
};

ShapePages shapePagesFor(TQShapeType kind);
// Only strokes, polygons and Bezier curves take added or removed points.
bool canAddPoints(TQShapeType kind);

// Round(radians · 180/π), the product in single precision, ties to even.
int angleToDegrees(float radians);
float degreesToAngle(int degrees);

// A plain copy of every property the windows edit: they show it, edit it and hand it back.
struct ShapePropertySheet {
    TQShapeType Kind = qsRectangle;
    QString QName;
    int QPointLen = 5;
    quint32 QPointColor = 0;
    int QPointWidth = 3;
    ShapePenStyle QRectStyle = psDash;
    ShapeFont QHandleFont;
    TPointArr QPoints;
    int AngleDegrees = 0;
    ShapePen Pen;
    ShapeBrush Brush;
    bool IsTexture = false;
    ShapeBitmap Texture;
    ShapeFont Font;
    QStringList Text;
    TextAlignment Alignment = taLeftJustify;
    TQBalloon Balloon = qbNone;
    ShapeBitmap Picture;

    static ShapePropertySheet of(const TQShape& shape);
    // The initial properties as the window shows them: with a texture, the brush style shows
    // solid.
    static ShapePropertySheet ofInitProperties(const InitShapeProperties& init);
};

// Why a name is refused, or nothing when it is accepted for the shape at index.
std::optional<Msg> refusedShapeName(const TQShapeList& shapes, int index, const QString& name);

// Validates the name, then writes every field of the pages the kind shows into the shape at
// index; the message of a refusal, nothing when applied. Applies nothing without a shape.
std::optional<Msg> applyShapeProperties(TQShapeList& shapes, int index, const ShapePropertySheet& sheet);

// The OK of the initial properties window: everything but the values taken over at once
// (whether there is a texture, and the two fonts). With a texture the brush style is solid.
void applyInitProperties(InitShapeProperties& init, const ShapePropertySheet& sheet, bool proportional);
