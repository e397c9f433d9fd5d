/*
 * Stores the new-image defaults as Width, Height, BackColor in that order; read mirrors write, and
 * each stops at the first failing field.
 */
#include "effects/NewImageOptions.h"

#include "records/RecordReader.h"
#include "records/RecordWriter.h"

bool NewImageOptions::write(RecordWriter& QFileStream) const
{
    return QFileStream.writeInt32(Width) && QFileStream.writeInt32(Height) && QFileStream.writeUInt32(BackColor);
}

bool NewImageOptions::read(RecordReader& QFileStream)
{
    return QFileStream.readInt32(Width) && QFileStream.readInt32(Height) && QFileStream.readUInt32(BackColor);
}
