/*
 * Writes fixed-size numbers as little-endian bytes to a QIODevice. One error flag is shared by
 * every call: after the first failed or short write it stays false, and later calls write nothing.
 */
#include "shapes/QFileStreamWriter.h"

#include <QIODevice>
#include <QtEndian>

#include <bit>

QFileStreamWriter::QFileStreamWriter(QIODevice& device)
    : m_device(device)
{
}

bool QFileStreamWriter::writeRaw(const char* data, qint64 size)
{
    // Short-circuit: once m_ok is false the device is not touched, and a write of fewer bytes than
    // asked counts as a failure.
    m_ok = m_ok && m_device.write(data, size) == size;
    return m_ok;
}

template <typename T>
bool QFileStreamWriter::writeLittleEndian(T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    return writeRaw(bytes, qint64(sizeof(T)));
}

bool QFileStreamWriter::writeUInt8(quint8 value)
{
    return writeLittleEndian(value);
}

bool QFileStreamWriter::writeBool(bool value)
{
    return writeUInt8(value ? 1 : 0);
}

bool QFileStreamWriter::writeInt32(qint32 value)
{
    return writeLittleEndian(value);
}

bool QFileStreamWriter::writeUInt32(quint32 value)
{
    return writeLittleEndian(value);
}

bool QFileStreamWriter::writeInt64(qint64 value)
{
    return writeLittleEndian(value);
}

bool QFileStreamWriter::writeFloat32(float value)
{
    // The float's 32 bits go out unchanged, as a uint32.
    return writeUInt32(std::bit_cast<quint32>(value));
}

bool QFileStreamWriter::writeBytes(const QByteArray& bytes)
{
    return writeRaw(bytes.constData(), bytes.size());
}
