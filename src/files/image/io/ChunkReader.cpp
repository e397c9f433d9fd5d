/*
 * Buffers a device in 64 KB chunks so callers can take bytes singly or in runs. read and skip
 * cross chunk boundaries by refilling whenever the buffer runs dry. Both fail once the device
 * yields no more data, with part of the request possibly already consumed.
 */
#include "image/io/ChunkReader.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kChunkSize = 64 * 1024;
}

ChunkReader::ChunkReader(QIODevice& device)
    : m_device(device)
    , m_buffer(kChunkSize)
{
}

bool ChunkReader::refill()
{
    const qint64 got = m_device.read(reinterpret_cast<char*>(m_buffer.data()), qint64(m_buffer.size()));
    // A result of 0 (end of data) or -1 (error) ends input alike.
    if (got <= 0)
        return false;
    m_position = m_buffer.data();
    m_end = m_position + got;
    return true;
}

bool ChunkReader::read(uchar* out, qint64 count)
{
    while (count > 0) {
        if (m_position == m_end && !refill())
            return false;
        const qint64 n = std::min<qint64>(count, m_end - m_position);
        std::memcpy(out, m_position, size_t(n));
        m_position += n;
        out += n;
        count -= n;
    }
    return true;
}

bool ChunkReader::skip(qint64 count)
{
    while (count > 0) {
        if (m_position == m_end && !refill())
            return false;
        const qint64 n = std::min<qint64>(count, m_end - m_position);
        m_position += n;
        count -= n;
    }
    return true;
}
