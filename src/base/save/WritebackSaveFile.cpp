#include "save/WritebackSaveFile.h"

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#endif

namespace {

// Large enough that the disk writes in long runs, small enough to start early.
constexpr qint64 kHandOverBytes = 8 << 20;

} // namespace

qint64 WritebackSaveFile::writeData(const char* data, qint64 len)
{
    const qint64 written = QSaveFile::writeData(data, len);
    if (written <= 0)
        return written;
    m_written += written;
#if defined(Q_OS_LINUX)
    if (m_written - m_handedOver >= kHandOverBytes && handle() >= 0) {
        // Only a start: the data is durable once commit() has synced it.
        ::sync_file_range(handle(), m_handedOver, m_written - m_handedOver, SYNC_FILE_RANGE_WRITE);
        m_handedOver = m_written;
    }
#endif
    return written;
}
