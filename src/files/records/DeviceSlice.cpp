#include "records/DeviceSlice.h"

#include <algorithm>

DeviceSlice::DeviceSlice(QIODevice& base, qint64 count)
    : m_base(base)
    , m_start(base.pos())
    , m_count(count)
{
    // Unbuffered: the base device buffers already, and pos() is then the position in the slice.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 DeviceSlice::readData(char* data, qint64 maxSize)
{
    const qint64 wanted = std::min(maxSize, m_count - pos());
    if (wanted <= 0)
        return 0;
    const qint64 at = m_start + pos();
    if (m_base.pos() != at && !m_base.seek(at))
        return -1;
    return m_base.read(data, wanted);
}

qint64 DeviceSlice::writeData(const char*, qint64)
{
    return -1;
}
