#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// The current record file while it is read: the whole file's bytes, read little-endian from
// the front. Every read checks the bytes left first, so a length or count from the file never
// reaches past its end; a failed read consumes nothing.
class RecordReader {
public:
    RecordReader() = default;
    explicit RecordReader(QByteArray bytes);

    // Takes the bytes of the file; false (and nothing to read) when it cannot be read.
    bool openFile(const QString& fileName);

    qint64 bytesLeft() const { return m_bytes.size() - m_position; }
    // Whether Count elements of ElementSize bytes each fit into what is left.
    bool canHold(qint64 Count, qint64 ElementSize) const;

    bool readUInt8(quint8& value);
    bool readBool(bool& value);
    bool readInt32(qint32& value);
    bool readUInt32(quint32& value);
    bool readInt64(qint64& value);
    bool readFloat32(float& value);
    bool readBytes(qint64 count, QByteArray& bytes);
    // The next count bytes without copying them; valid while the reader lives.
    bool readView(qint64 count, QByteArrayView& bytes);

private:
    template <typename T>
    bool readLittleEndian(T& value);

    QByteArray m_bytes;
    qint64 m_position = 0;
};
