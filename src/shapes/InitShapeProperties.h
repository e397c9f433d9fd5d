/*
 * Default pen, brush, handle, text and geometry settings, held in one function-local static that
 * initShapeProperties returns. The constructor takes the text from the message table and gives the
 * handle font InitPointColor. ImageMouse paints its lasso with InitRectStyle, InitPointColor and
 * InitPointWidth.
 */
#pragma once

#include "shapes/ShapeBitmap.h"
#include "shapes/ShapeEnums.h"
#include "shapes/ShapeFont.h"

#include <QPoint>
#include <QStringList>

#include <array>

// The properties every new shape starts with.
struct InitShapeProperties {
    InitShapeProperties();

    quint32 InitPenColor = 0x000000;
    int InitPenWidth = 3;
    ShapePenStyle InitPenStyle = psSolid;
    quint32 InitBrushColor = 0xFFFFFF;
    ShapeBrushStyle InitBrushStyle = bsSolid;
    bool InitIsTexture = false;
    ShapeBitmap InitTexture;
    int InitPointLen = 5;
    int InitPointWidth = 3;
    quint32 InitPointColor = 0xFF0000;
    ShapePenStyle InitRectStyle = psDash;
    ShapeFont InitHandleFont;
    float InitAngle = 0.0f;
    QPoint InitCenter{0, 0};
    bool InitIsCenter = true;
    std::array<int, 4> InitCoordX{80, 230, 80, 250};
    std::array<int, 4> InitCoordY{70, 220, 140, 140};
    QStringList InitText;
    ShapeFont InitFont;
    TextAlignment InitAlignment = taLeftJustify;
    TQBalloon InitBalloon = qbNone;
    bool InitProportional = true;
};

// The one program-wide set of initial properties.
InitShapeProperties& initShapeProperties();
