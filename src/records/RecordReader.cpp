/*
 * Holds a whole record file in memory and reads little-endian values from a moving position. Every
 * read checks the bytes left first and advances only on success. Callers can therefore chain reads
 * with && and stop at the first failure.
 */
#include "records/RecordReader.h"

#include <QFile>
#include <QtEndian>

#include <bit>

RecordReader::RecordReader(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
}

bool RecordReader::openFile(const QString& fileName)
{
    // The reader is reset first, so a failed open leaves it empty rather than holding the previous
    // file's bytes.
    m_bytes.clear();
    m_position = 0;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    // A read error after the open counts as failure, and the bytes read so far are discarded.
    if (file.error() != QFileDevice::NoError)
        return false;
    m_bytes = std::move(bytes);
    return true;
}

bool RecordReader::canHold(qint64 Count, qint64 ElementSize) const
{
    // Divides instead of multiplying, so a huge count cannot overflow. For example, 10 units of 2
    // bytes fit only when 10 <= bytesLeft / 2, meaning at least 20 bytes are left. Negative counts
    // and non-positive sizes fail.
    return Count >= 0 && ElementSize > 0 && Count <= bytesLeft() / ElementSize;
}

template <typename T>
bool RecordReader::readLittleEndian(T& value)
{
    if (bytesLeft() < qint64(sizeof(T)))
        return false;
    // qFromLittleEndian reads unaligned bytes, so any position works.
    value = qFromLittleEndian<T>(m_bytes.constData() + m_position);
    m_position += qint64(sizeof(T));
    return true;
}

bool RecordReader::readUInt8(quint8& value)
{
    return readLittleEndian(value);
}

bool RecordReader::readBool(bool& value)
{
    quint8 byte = 0;
    if (!readUInt8(byte))
        return false;
    value = byte != 0;
    return true;
}

bool RecordReader::readInt32(qint32& value)
{
    return readLittleEndian(value);
}

bool RecordReader::readUInt32(quint32& value)
{
    return readLittleEndian(value);
}

bool RecordReader::readInt64(qint64& value)
{
    return readLittleEndian(value);
}

bool RecordReader::readFloat32(float& value)
{
    quint32 bits = 0;
    if (!readUInt32(bits))
        return false;
    // The uint32's bits become the float unchanged.
    value = std::bit_cast<float>(bits);
    return true;
}

bool RecordReader::readView(qint64 count, QByteArrayView& bytes)
{
    if (!canHold(count, 1))
        return false;
    // The view points into m_bytes, so it goes stale once openFile replaces them.
    bytes = QByteArrayView(m_bytes.constData() + m_position, count);
    m_position += count;
    return true;
}

bool RecordReader::readBytes(qint64 count, QByteArray& bytes)
{
    if (!canHold(count, 1))
        return false;
    bytes = m_bytes.mid(m_position, count);
    m_position += count;
    return true;
}
