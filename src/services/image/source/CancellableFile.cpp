/*
 * Wraps a QFile in a read-only, unbuffered device that checks the cancel token before each read.
 * Opening goes through openNamedFile, seeks move this device and the inner file together, and
 * writes always fail.
 */
#include "image/source/CancellableFile.h"

#include "names/NativeNames.h"

CancellableFile::CancellableFile(const QString& path, CancelToken cancel)
    : path_(path)
    , cancel_(std::move(cancel))
{
}

bool CancellableFile::openForReading()
{
    QString reason;
    if (!openNamedFile(file_, path_, QIODevice::ReadOnly | QIODevice::Unbuffered, &reason)) {
        setErrorString(reason);
        return false;
    }
    return open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool CancellableFile::seek(qint64 pos)
{
    // Both positions must move together: QIODevice keeps its own position, while readData reads
    // from wherever the inner file stands.
    return QIODevice::seek(pos) && file_.seek(pos);
}

qint64 CancellableFile::readData(char* data, qint64 maxSize)
{
    if (cancel_.cancelled()) {
        setErrorString(QStringLiteral("Cancelled"));
        return -1;
    }
    const qint64 got = file_.read(data, maxSize);
    if (got < 0)
        setErrorString(file_.errorString());
    return got;
}

qint64 CancellableFile::writeData(const char*, qint64)
{
    return -1;
}
