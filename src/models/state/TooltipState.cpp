/*
 * Writes and reads the tooltip state in two separate parts. Visibility is a lone bool, and the
 * geometry and text come later in the settings file, each encoded by the same helper on both
 * sides.
 */
#include "state/TooltipState.h"

#include "records/RecordEncodings.h"
#include "records/RecordReader.h"
#include "records/RecordWriter.h"
#include "shapes/RecordFields.h"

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
    return writeSizedRect(QFileStream, Geometry) && WriteQString(QFileStream, Text);
}

bool TooltipState::read(RecordReader& QFileStream)
{
    return readSizedRect(QFileStream, Geometry) && ReadQString(QFileStream, Text);
}
