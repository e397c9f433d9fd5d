/*
 * Stores the slide show options as two 32-bit integers. Reading checks each value before assigning
 * it, so a rejected value leaves its field unchanged, but a valid control read before a bad
 * interval is kept.
 */
#include "slides/SlideShowOptions.h"

#include "records/RecordReader.h"
#include "records/RecordWriter.h"

bool SlideShowOptions::write(RecordWriter& QFileStream) const
{
    return QFileStream.writeInt32(ControlIndex) && QFileStream.writeInt32(Interval);
}

bool SlideShowOptions::read(RecordReader& QFileStream)
{
    qint32 control = 0;
    // Only the two Control values are accepted.
    if (!QFileStream.readInt32(control) || (control != Timer && control != ArrowKeys))
        return false;
    ControlIndex = control;
    qint32 interval = 0;
    if (!QFileStream.readInt32(interval) || interval < MinInterval || interval > MaxInterval)
        return false;
    Interval = interval;
    return true;
}
