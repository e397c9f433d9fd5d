#pragma once

#include "save/AtomicSaveFile.h"

// A save file that hands its data to the disk while the rest is still being written. commit()
// waits until every byte is on the disk before it replaces the target; for a file of many
// megabytes that wait is otherwise the whole disk write, after all the work is done.
class WritebackSaveFile : public AtomicSaveFile {
public:
    using AtomicSaveFile::AtomicSaveFile;

protected:
    qint64 writeData(const char* data, qint64 len) override;

private:
    qint64 m_written = 0;
    qint64 m_handedOver = 0;
};
