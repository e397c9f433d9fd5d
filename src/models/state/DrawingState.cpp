/*
 * Writes and reads the drawing state as five flags, then five 32-bit integers, in one fixed order
 * that read must match field for field. Both stop at the first failure, and fields read before it
 * keep their new values.
 */
#include "state/DrawingState.h"

#include "records/RecordReader.h"
#include "records/RecordWriter.h"

bool DrawingState::write(RecordWriter& QFileStream) const
{
    return QFileStream.writeBool(IsPoly) && QFileStream.writeBool(IsFill) && QFileStream.writeBool(IsPencil)
        && QFileStream.writeBool(IsLasso) && QFileStream.writeBool(IsBezier) && QFileStream.writeInt32(QFocusedCount)
        && QFileStream.writeInt32(QShapeIndex) && QFileStream.writeInt32(CurPoint) && QFileStream.writeInt32(OldX)
        && QFileStream.writeInt32(OldY);
}

bool DrawingState::read(RecordReader& QFileStream)
{
    return QFileStream.readBool(IsPoly) && QFileStream.readBool(IsFill) && QFileStream.readBool(IsPencil)
        && QFileStream.readBool(IsLasso) && QFileStream.readBool(IsBezier) && QFileStream.readInt32(QFocusedCount)
        && QFileStream.readInt32(QShapeIndex) && QFileStream.readInt32(CurPoint) && QFileStream.readInt32(OldX)
        && QFileStream.readInt32(OldY);
}
