/*
 * Reads little-endian values from an in-memory buffer or an opened file, both held behind one
 * QIODevice, with m_size fixed whenever the device is set. Each read first asks canHold whether
 * enough bytes are left, so lengths from the file cannot drive reads or allocations past its end.
 * readThrough hands a bounded DeviceSlice to a decoder and then seeks to the record's end, which
 * keeps the stream aligned whatever the decoder consumed.
 */
#include "records/RecordReader.h"

#include "names/NativeNames.h"
#include "records/DeviceSlice.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <bit>

namespace {

// The buffer owns the bytes and is opened read-only, so an empty reader simply has nothing left to
// read.
std::unique_ptr<QIODevice> deviceOver(QByteArray bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(std::move(bytes));
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

} // namespace

RecordReader::RecordReader()
    : RecordReader(QByteArray())
{
}

RecordReader::RecordReader(QByteArray bytes)
    : m_size(bytes.size())
    , m_device(deviceOver(std::move(bytes)))
{
}

RecordReader::~RecordReader() = default;

bool RecordReader::openFile(const QString& fileName)
{
    auto file = std::make_unique<QFile>();
    if (!openNamedFile(*file, fileName, QIODevice::ReadOnly, &m_openError)) {
        // On failure the previous device is replaced by an empty one, so reads after a failed open
        // fail instead of continuing the old file.
        m_device = deviceOver(QByteArray());
        m_size = 0;
        return false;
    }
    m_size = file->size();
    m_device = std::move(file);
    return true;
}

qint64 RecordReader::bytesLeft() const
{
    return m_size - m_device->pos();
}

bool RecordReader::canHold(qint64 Count, qint64 ElementSize) const
{
    // Dividing instead of multiplying keeps Count * ElementSize from overflowing; with 10 bytes
    // left and elements of 4 bytes, up to 2 fit.
    return Count >= 0 && ElementSize > 0 && Count <= bytesLeft() / ElementSize;
}

bool RecordReader::readExactly(char* data, qint64 count)
{
    return canHold(count, 1) && m_device->read(data, count) == count;
}

template <typename T>
bool RecordReader::readLittleEndian(T& value)
{
    char bytes[sizeof(T)];
    if (!readExactly(bytes, qint64(sizeof(T))))
        return false;
    value = qFromLittleEndian<T>(bytes);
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
    value = std::bit_cast<float>(bits);
    return true;
}

bool RecordReader::readThrough(qint64 count, const std::function<bool(QIODevice&)>& consume)
{
    if (!canHold(count, 1))
        return false;
    // The end is taken before consume runs, because the decoder moves the base device.
    const qint64 end = m_device->pos() + count;
    bool consumed = false;
    {
        DeviceSlice slice(*m_device, count);
        consumed = consume(slice);
    }
    // The seek happens even when consume fails, so the reader stands after the record either way.
    return m_device->seek(end) && consumed;
}

bool RecordReader::readBytes(qint64 count, QByteArray& bytes)
{
    if (!canHold(count, 1))
        return false;
    // The buffer is allocated only after canHold, so a huge count from the file cannot claim
    // memory.
    QByteArray read(count, Qt::Uninitialized);
    if (m_device->read(read.data(), count) != count)
        return false;
    bytes = std::move(read);
    return true;
}
