/*
 * Stores the colour-management flag as one bool. An exhausted stream reads as the flag switched
 * on.
 */
#include "state/ColorOptions.h"

#include "records/RecordReader.h"
#include "records/RecordWriter.h"

bool ColorOptions::write(RecordWriter& QFileStream) const
{
    return QFileStream.writeBool(Enabled);
}

bool ColorOptions::read(RecordReader& QFileStream)
{
    // No bytes left means a file from before this field, so it loads with management on.
    if (QFileStream.bytesLeft() == 0) {
        Enabled = true;
        return true;
    }
    return QFileStream.readBool(Enabled);
}
