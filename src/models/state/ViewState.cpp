#include "state/ViewState.h"

#include "records/RecordReader.h"
#include "records/RecordWriter.h"

int ViewState::scalePercent(int index)
{
    // Index 0 gives 10, 9 gives 100, 10 gives 200 and 18 gives 1000.
    return index <= FullScaleIndex ? (index + 1) * 10 : (index - FullScaleIndex + 1) * 100;
}

bool ViewState::write(RecordWriter& QFileStream) const
{
    return QFileStream.writeBool(Fit) && QFileStream.writeInt32(ScaleIndex);
}

bool ViewState::read(RecordReader& QFileStream)
{
    qint32 index = 0;
    // Fit is read before the index is checked, so a rejected index still leaves Fit updated while
    // ScaleIndex keeps its old value.
    if (!QFileStream.readBool(Fit) || !QFileStream.readInt32(index) || index < 0 || index >= ScaleCount)
        return false;
    ScaleIndex = index;
    return true;
}
