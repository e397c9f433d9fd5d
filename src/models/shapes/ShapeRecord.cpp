/*
 * Reads and writes a shape's record through RecordReader and RecordWriter. QRead and QWrite first
 * handle the fields every TQShape has, in one fixed order, then add the fields that only text and
 * picture shapes carry, chosen by the shape's kind. Each reader and writer is a chain of &&
 * operators, so the first failing field stops the chain and nothing after it is touched. The read
 * order must match the write order field for field, or every stored record is misread.
 */
#include "shapes/ShapeRecord.h"

#include "records/RecordEncodings.h"
#include "shapes/RecordFields.h"
#include "shapes/TQPicture.h"
#include "shapes/TQText.h"

#include <limits>

namespace {

bool readShapeType(RecordReader& QFileStream, const TQShape& Shape)
{
    // The stored kind must equal the kind of the object being filled, so a record cannot be read
    // into a shape of another class; a mismatch fails just like a short read.
    quint8 kind = 0;
    return QFileStream.readUInt8(kind) && kind == Shape.ShapeType();
}

bool readPen(RecordReader& QFileStream, ShapePen& Pen)
{
    // Pen fields are colour, width, then style; writePen keeps the same order and stores the style
    // as one byte.
    return QFileStream.readUInt32(Pen.Color) && QFileStream.readInt32(Pen.Width)
        && readEnum(QFileStream, Pen.Style, psClear);
}

bool writePen(RecordWriter& QFileStream, const ShapePen& Pen)
{
    return QFileStream.writeUInt32(Pen.Color) && QFileStream.writeInt32(Pen.Width) && QFileStream.writeUInt8(Pen.Style);
}

bool readBrush(RecordReader& QFileStream, ShapeBrush& Brush)
{
    return QFileStream.readUInt32(Brush.Color) && readEnum(QFileStream, Brush.Style, bsDiagCross);
}

bool writeBrush(RecordWriter& QFileStream, const ShapeBrush& Brush)
{
    return QFileStream.writeUInt32(Brush.Color) && QFileStream.writeUInt8(Brush.Style);
}

// The shape was made with the initial properties' texture; the record alone says what it is,
// so an empty one read stays empty and the record is written back as it was.
bool readTexture(RecordReader& QFileStream, ShapeBitmap& Texture)
{
    Texture.clear();
    return ReadQBitmap(QFileStream, Texture);
}

bool readBaseRecord(RecordReader& QFileStream, TQShape& Shape)
{
    // Order: name, kind, angle, centre, focus flag, centre flag, texture flag, handle size, handle
    // pen width, handle colour, frame style, box, points, pen, texture, brush, handle font. QRect
    // is read as stored, not rebuilt from the points.
    return ReadQString(QFileStream, Shape.QName) && readShapeType(QFileStream, Shape)
        && QFileStream.readFloat32(Shape.QAngle) && readPoint(QFileStream, Shape.QCenter)
        && QFileStream.readBool(Shape.QFocused) && QFileStream.readBool(Shape.QIsCenter)
        && QFileStream.readBool(Shape.QIsTexture) && QFileStream.readInt32(Shape.QPointLen)
        && QFileStream.readInt32(Shape.QPointWidth) && QFileStream.readUInt32(Shape.QPointColor)
        && readEnum(QFileStream, Shape.QRectStyle, psClear) && readEdgeRect(QFileStream, Shape.QRect)
        && readPoints(QFileStream, Shape.QPoints) && readPen(QFileStream, Shape.QPen)
        && readTexture(QFileStream, Shape.BBitmap) && readBrush(QFileStream, Shape.QBrush)
        && ReadQFont(QFileStream, Shape.QHandleFont);
}

bool writeBaseRecord(RecordWriter& QFileStream, const TQShape& Shape)
{
    // The texture and the brush colour and style are all written, whichever of them is in use.
    return WriteQString(QFileStream, Shape.QName) && QFileStream.writeUInt8(Shape.ShapeType())
        && QFileStream.writeFloat32(Shape.QAngle) && writePoint(QFileStream, Shape.QCenter)
        && QFileStream.writeBool(Shape.QFocused) && QFileStream.writeBool(Shape.QIsCenter)
        && QFileStream.writeBool(Shape.QIsTexture) && QFileStream.writeInt32(Shape.QPointLen)
        && QFileStream.writeInt32(Shape.QPointWidth) && QFileStream.writeUInt32(Shape.QPointColor)
        && QFileStream.writeUInt8(Shape.QRectStyle) && writeEdgeRect(QFileStream, Shape.QRect)
        && writePoints(QFileStream, Shape.QPoints) && writePen(QFileStream, Shape.QPen)
        && WriteQBitmap(QFileStream, Shape.BBitmap) && writeBrush(QFileStream, Shape.QBrush)
        && WriteQFont(QFileStream, Shape.QHandleFont);
}

bool readTextRecord(RecordReader& QFileStream, TQText& Text)
{
    return readLines(QFileStream, Text.Text) && readEnum(QFileStream, Text.QBalloon, qbRightBottom)
        && readEnum(QFileStream, Text.QAlignment, taCenter) && ReadQFont(QFileStream, Text.QFont);
}

bool writeTextRecord(RecordWriter& QFileStream, const TQText& Text)
{
    return writeLines(QFileStream, Text.Text) && QFileStream.writeUInt8(Text.QBalloon)
        && QFileStream.writeUInt8(Text.QAlignment) && WriteQFont(QFileStream, Text.QFont);
}

bool readPictureRecord(RecordReader& QFileStream, TQPicture& Picture)
{
    bool transparent = false;
    // Transparency is a separate flag stored after the bitmap, and setTransparent runs only once
    // both have been read, so a failed read never applies it.
    if (!ReadQBitmap(QFileStream, Picture.QBitmap) || !QFileStream.readBool(transparent))
        return false;
    Picture.QBitmap.setTransparent(transparent);
    return true;
}

bool writePictureRecord(RecordWriter& QFileStream, const TQPicture& Picture)
{
    return WriteQBitmap(QFileStream, Picture.QBitmap) && QFileStream.writeBool(Picture.QBitmap.transparent());
}

} // namespace

bool QRead(RecordReader& QFileStream, TQShape& Shape)
{
    if (!readBaseRecord(QFileStream, Shape))
        return false;
    // The static_casts rely on a shape reporting qsText or qsPicture being a TQText or TQPicture
    // object; every other kind has no extra fields, so success on the base record is success for
    // the whole shape.
    switch (Shape.ShapeType()) {
    case qsText:
        return readTextRecord(QFileStream, static_cast<TQText&>(Shape));
    case qsPicture:
        return readPictureRecord(QFileStream, static_cast<TQPicture&>(Shape));
    default:
        return true;
    }
}

bool QWrite(RecordWriter& QFileStream, const TQShape& Shape)
{
    if (!writeBaseRecord(QFileStream, Shape))
        return false;
    // Same dispatch as QRead, so the extra fields are written exactly where QRead looks for them.
    switch (Shape.ShapeType()) {
    case qsText:
        return writeTextRecord(QFileStream, static_cast<const TQText&>(Shape));
    case qsPicture:
        return writePictureRecord(QFileStream, static_cast<const TQPicture&>(Shape));
    default:
        return true;
    }
}
