/*
 * Saves and loads the program's single set of initial shape properties to and from the settings
 * record. Both methods go through the fields in one fixed order, which must stay the same in each.
 * The constructor takes the default text from the message table and gives the handle font the
 * colour of the handles. Each method chains its calls with &&, so the first failed field stops the
 * rest, and the coordinate loops test ok before each pair.
 */
#include "shapes/InitShapeProperties.h"

#include "records/RecordEncodings.h"
#include "records/RecordReader.h"
#include "records/RecordWriter.h"
#include "shapes/RecordFields.h"
#include "text/MessageTable.h"

InitShapeProperties::InitShapeProperties()
    : InitText{msg(Msg::Text)}
{
    // The handle font gets the handle colour once, at construction; a later change to
    // InitPointColor does not reach it.
    InitHandleFont.Color = InitPointColor;
}

bool InitShapeProperties::write(RecordWriter& QFileStream) const
{
    bool ok = QFileStream.writeBool(InitProportional) && QFileStream.writeUInt32(InitPenColor)
        && QFileStream.writeInt32(InitPenWidth) && QFileStream.writeUInt8(InitPenStyle)
        && QFileStream.writeUInt32(InitBrushColor) && QFileStream.writeBool(InitIsTexture)
        && WriteQBitmap(QFileStream, InitTexture) && QFileStream.writeUInt8(InitBrushStyle)
        && QFileStream.writeInt32(InitPointLen) && QFileStream.writeUInt32(InitPointColor)
        && QFileStream.writeInt32(InitPointWidth) && QFileStream.writeUInt8(InitRectStyle);
    // The corner points are stored as int32 X, Y pairs. The array size fixes how many there are,
    // so no count is written before them.
    for (size_t k = 0; ok && k < InitCoordX.size(); ++k)
        ok = QFileStream.writeInt32(InitCoordX[k]) && QFileStream.writeInt32(InitCoordY[k]);
    return ok && QFileStream.writeFloat32(InitAngle) && writeLines(QFileStream, InitText)
        && WriteQFont(QFileStream, InitFont) && QFileStream.writeUInt8(InitAlignment)
        && QFileStream.writeUInt8(InitBalloon);
}

bool InitShapeProperties::read(RecordReader& QFileStream)
{
    // Enumerations go through readEnum with their highest accepted value, so a byte above psClear,
    // bsDiagCross, taCenter or qbRightBottom fails the read. Fields read before the failure keep
    // their new values.
    bool ok = QFileStream.readBool(InitProportional) && QFileStream.readUInt32(InitPenColor)
        && QFileStream.readInt32(InitPenWidth) && readEnum(QFileStream, InitPenStyle, psClear)
        && QFileStream.readUInt32(InitBrushColor) && QFileStream.readBool(InitIsTexture)
        && ReadQBitmap(QFileStream, InitTexture) && readEnum(QFileStream, InitBrushStyle, bsDiagCross)
        && QFileStream.readInt32(InitPointLen) && QFileStream.readUInt32(InitPointColor)
        && QFileStream.readInt32(InitPointWidth) && readEnum(QFileStream, InitRectStyle, psClear);
    for (size_t k = 0; ok && k < InitCoordX.size(); ++k)
        ok = QFileStream.readInt32(InitCoordX[k]) && QFileStream.readInt32(InitCoordY[k]);
    return ok && QFileStream.readFloat32(InitAngle) && readLines(QFileStream, InitText)
        && ReadQFont(QFileStream, InitFont) && readEnum(QFileStream, InitAlignment, taCenter)
        && readEnum(QFileStream, InitBalloon, qbRightBottom);
}
