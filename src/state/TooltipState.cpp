/*
 * Writes and reads a tooltip's visibility on its own, and its geometry and text as one record in
 * the order left, top, width, height, text. read stops at the first failed field and returns
 * false.
 */
#include "state/TooltipState.h"

#include "records/RecordEncodings.h"
#include "records/RecordReader.h"
#include "records/RecordWriter.h"

bool TooltipState::writeVisible(RecordWriter& QFileStream) const
{
    return QFileStream.writeBool(Visible);
}

bool TooltipState::readVisible(RecordReader& QFileStream)
{
    return QFileStream.readBool(Visible);
}

bool TooltipState::write(RecordWriter& QFileStream) const
{
    return QFileStream.writeInt32(Geometry.left()) && QFileStream.writeInt32(Geometry.top())
        && QFileStream.writeInt32(Geometry.width()) && QFileStream.writeInt32(Geometry.height())
        && WriteQString(QFileStream, Text);
}

bool TooltipState::read(RecordReader& QFileStream)
{
    qint32 left = 0, top = 0, width = 0, height = 0;
    if (!QFileStream.readInt32(left) || !QFileStream.readInt32(top) || !QFileStream.readInt32(width)
        || !QFileStream.readInt32(height))
        return false;
    // Geometry is replaced only when all four numbers were read.
    Geometry = QRect(left, top, width, height);
    return ReadQString(QFileStream, Text);
}
