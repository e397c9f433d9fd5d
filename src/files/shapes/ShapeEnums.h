/*
 * Fixes the byte value of each shape type, pen and brush style, balloon corner, text alignment and
 * font style bit. These values are written into shapes and settings files, so renumbering one
 * changes how existing files read.
 */
#pragma once

#include <QtGlobal>

// Byte values of these enumerations are stored in shapes and settings files.

enum TQShapeType : quint8 {
    qsPencil = 0,
    qsLine = 1,
    qsArc = 2,
    qsBezier = 3,
    qsRectangle = 4,
    qsEllipse = 5,
    qsChord = 6,
    qsPie = 7,
    qsPolygon = 8,
    qsFill = 9,
    qsText = 10,
    qsPicture = 11,
};

// One more than qsPicture (11), the largest shape type.
inline constexpr int QShapeTypeCount = 12;

enum ShapePenStyle : quint8 {
    psSolid = 0,
    psDash = 1,
    psDot = 2,
    psDashDot = 3,
    psDashDotDot = 4,
    psClear = 5,
};

enum ShapeBrushStyle : quint8 {
    bsSolid = 0,
    bsClear = 1,
    bsHorizontal = 2,
    bsVertical = 3,
    bsFDiagonal = 4,
    bsBDiagonal = 5,
    bsCross = 6,
    bsDiagCross = 7,
};

enum TQBalloon : quint8 {
    qbNone = 0,
    qbLeftTop = 1,
    qbRightTop = 2,
    qbLeftBottom = 3,
    qbRightBottom = 4,
};

enum TextAlignment : quint8 {
    taLeftJustify = 0,
    taRightJustify = 1,
    taCenter = 2,
};

enum ShapeFontStyle : quint8 {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};
