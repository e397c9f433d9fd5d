#pragma once

#include <QIODevice>

#include <vector>

// Hands out the bytes of a device one by one or in runs, reading it in large chunks; a read
// past the end fails instead of inventing data.
class ChunkReader {
public:
    explicit ChunkReader(QIODevice& device);

    bool getByte(uchar& byte)
    {
        if (m_position == m_end && !refill())
            return false;
        byte = *m_position++;
        return true;
    }
    bool read(uchar* out, qint64 count);
    bool skip(qint64 count);

private:
    bool refill();

    QIODevice& m_device;
    std::vector<uchar> m_buffer;
    const uchar* m_position = nullptr;
    const uchar* m_end = nullptr;
};
