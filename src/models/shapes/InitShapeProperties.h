#pragma once

#include "shapes/ShapeBitmap.h"
#include "shapes/ShapeEnums.h"
#include "shapes/ShapeFont.h"

#include <QPoint>
#include <QStringList>

#include <array>

class RecordReader;
class RecordWriter;

// The properties every new shape starts with; the program keeps one set (in ProgramState).
struct InitShapeProperties {
    InitShapeProperties();

    // The settings file's section of the initial properties; the handle font is not stored.
    // Reading assigns each value as it is read and stops at the first bad one.
    bool write(RecordWriter& QFileStream) const;
    bool read(RecordReader& QFileStream);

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
