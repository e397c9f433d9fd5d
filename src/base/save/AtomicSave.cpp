#include "save/AtomicSave.h"

#include "save/AtomicSaveFile.h"
#include "save/SaveStopScope.h"

#include <csignal>

bool commitSaveFile(QSaveFile& file, QString* reason)
{
    if (SaveStopScope::stopRequested()) {
        if (reason)
            *reason = QStringLiteral("The save was stopped");
        file.cancelWriting();
        return false;
    }
    if (!file.flush()) {
        // cancelWriting() replaces the error text, so the reason is taken before it.
        if (reason)
            *reason = writeFailureReason(file);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    auto* named = dynamic_cast<AtomicSaveFile*>(&file);
    // A plain QSaveFile is complete once commit() succeeds.
    return named == nullptr || named->moveStandInToTarget(reason);
}

bool writeAll(QIODevice& device, const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 written = device.write(data, size);
        // A count of zero also fails, so a device that accepts nothing cannot keep the loop going
        // forever.
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

QString writeFailureReason(QFileDevice& file)
{
    file.flush();
    return file.errorString();
}

bool saveFileContents(const QString& path, const QByteArray& contents)
{
    QString reason;
    return saveFileContents(path, contents, reason);
}

bool saveFileContents(const QString& path, const QByteArray& contents, QString& reason)
{
    AtomicSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
        return false;
    }
    if (!writeAll(file, contents.constData(), contents.size())) {
        reason = writeFailureReason(file);
        file.cancelWriting();
        return false;
    }
    return commitSaveFile(file, &reason);
}

void ignoreFileSizeSignal()
{
#if defined(SIGXFSZ)
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
