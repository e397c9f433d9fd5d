#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

// The current record file while it is read, little-endian from the front: a file, read as it
// goes, or bytes in memory. Every read checks the bytes left first, so a length or count from
// the file never reaches past its end; a failed read consumes nothing.
class RecordReader {
public:
    RecordReader();
    explicit RecordReader(QByteArray bytes);
    ~RecordReader();

    // Reads from the file from now on; false (and nothing to read) when it cannot be opened.
    bool openFile(const QString& fileName);
    // The system's reason why the last openFile() failed.
    QString openError() const { return m_openError; }

    qint64 bytesLeft() const;
    // Whether Count elements of ElementSize bytes each fit into what is left.
    bool canHold(qint64 Count, qint64 ElementSize) const;

    bool readUInt8(quint8& value);
    bool readBool(bool& value);
    bool readInt32(qint32& value);
    bool readUInt32(quint32& value);
    bool readInt64(qint64& value);
    bool readFloat32(float& value);
    bool readBytes(qint64 count, QByteArray& bytes);
    // Hands the next count bytes to consume as a device of their own, so a record of many
    // megabytes is decoded as it is read, never held whole; the reader then stands after them.
    bool readThrough(qint64 count, const std::function<bool(QIODevice&)>& consume);

private:
    template <typename T>
    bool readLittleEndian(T& value);
    bool readExactly(char* data, qint64 count);

    // Taken once: asking a file for its size is a system call, and every read checks it.
    qint64 m_size = 0;
    std::unique_ptr<QIODevice> m_device;
    QString m_openError;
};
