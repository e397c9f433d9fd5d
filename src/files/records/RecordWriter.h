#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>

class QIODevice;

// The current record file while it is written: little-endian values onto an open device. The
// first failed write stops the writer; every later write fails too, so a caller can check once.
class RecordWriter {
public:
    explicit RecordWriter(QIODevice& device);

    bool ok() const { return m_ok; }

    bool writeUInt8(quint8 value);
    bool writeBool(bool value);
    bool writeInt32(qint32 value);
    bool writeUInt32(quint32 value);
    bool writeInt64(qint64 value);
    bool writeFloat32(float value);
    bool writeBytes(const QByteArray& bytes);
    // Hands the device to `write` for a record that writes itself, such as a whole picture file.
    bool writeThrough(const std::function<bool(QIODevice&)>& write);

private:
    template <typename T>
    bool writeLittleEndian(T value);
    bool writeRaw(const char* data, qint64 size);

    QIODevice& m_device;
    bool m_ok = true;
};
