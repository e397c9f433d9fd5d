#include "shapes/CropFrameRecord.h"

#include "shapes/RecordFields.h"

// Reads and writes the crop frame record field by field in one fixed order; the && chain stops at
// the first failed read or write and returns false.
bool QRead(RecordReader& QFileStream, CropFrameRecord& Frame)
{
    return readEnum(QFileStream, Frame.ShapeType, qcsEllipse) && QFileStream.readInt32(Frame.QPointLen)
        && QFileStream.readInt32(Frame.QPointWidth) && QFileStream.readUInt32(Frame.QPointColor)
        && readEnum(QFileStream, Frame.QRectStyle, psClear) && readEdgeRect(QFileStream, Frame.QRect)
        && readPoints(QFileStream, Frame.QPoints);
}

bool QWrite(RecordWriter& QFileStream, const CropFrameRecord& Frame)
{
    // The two enums are written as one byte each; QRead reads them back through readEnum at the
    // same positions.
    return QFileStream.writeUInt8(Frame.ShapeType) && QFileStream.writeInt32(Frame.QPointLen)
        && QFileStream.writeInt32(Frame.QPointWidth) && QFileStream.writeUInt32(Frame.QPointColor)
        && QFileStream.writeUInt8(Frame.QRectStyle) && writeEdgeRect(QFileStream, Frame.QRect)
        && writePoints(QFileStream, Frame.QPoints);
}
