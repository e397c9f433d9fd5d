#pragma once

#include "cancel/CancelToken.h"

#include <QFile>
#include <QIODevice>

// A file read through a device whose reads fail once the token is cancelled, so every reader
// stops at its next read the way it stops on a damaged file. Seekable, unbuffered (the readers
// buffer for themselves). Any name the system holds can be read (names/NativeNames.h).
class CancellableFile : public QIODevice {
public:
    CancellableFile(const QString& path, CancelToken cancel);

    // Opens the file for reading; false with errorString() set when it cannot be opened.
    bool openForReading();

    bool isSequential() const override { return false; }
    qint64 size() const override { return file_.size(); }
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QString path_;
    QFile file_;
    CancelToken cancel_;
};
