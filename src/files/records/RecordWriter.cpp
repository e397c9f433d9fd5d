/*
 * Writes little-endian values onto one device through writeRaw, where every typed write ends. The
 * shared m_ok flag turns false at the first failure, and from then on every later write,
 * writeThrough included, fails without touching the device.
 */
#include "records/RecordWriter.h"

#include "save/AtomicSave.h"

#include <QIODevice>
#include <QtEndian>

#include <bit>

RecordWriter::RecordWriter(QIODevice& device)
    : m_device(device)
{
}

bool RecordWriter::writeThrough(const std::function<bool(QIODevice&)>& write)
{
    // Once m_ok is false, write is not called at all.
    m_ok = m_ok && write(m_device);
    return m_ok;
}

bool RecordWriter::writeRaw(const char* data, qint64 size)
{
    m_ok = m_ok && writeAll(m_device, data, size);
    return m_ok;
}

template <typename T>
bool RecordWriter::writeLittleEndian(T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    return writeRaw(bytes, qint64(sizeof(T)));
}

bool RecordWriter::writeUInt8(quint8 value)
{
    return writeLittleEndian(value);
}

bool RecordWriter::writeBool(bool value)
{
    return writeUInt8(value ? 1 : 0);
}

bool RecordWriter::writeInt32(qint32 value)
{
    return writeLittleEndian(value);
}

bool RecordWriter::writeUInt32(quint32 value)
{
    return writeLittleEndian(value);
}

bool RecordWriter::writeInt64(qint64 value)
{
    return writeLittleEndian(value);
}

bool RecordWriter::writeFloat32(float value)
{
    // The float's bit pattern goes out as a uint32, the form readFloat32 reads back.
    return writeUInt32(std::bit_cast<quint32>(value));
}

bool RecordWriter::writeBytes(const QByteArray& bytes)
{
    return writeRaw(bytes.constData(), bytes.size());
}
