/*
 * Writes files through QSaveFile so the target is either replaced whole or left as it was. Each
 * failure path ends with the temporary file discarded or commit's own failure.
 */
#include "base/AtomicSave.h"

bool commitSaveFile(QSaveFile& file)
{
    if (!file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool saveFileContents(const QString& path, const QByteArray& contents)
{
    QString reason;
    return saveFileContents(path, contents, reason);
}

bool saveFileContents(const QString& path, const QByteArray& contents, QString& reason)
{
    QSaveFile file(path);
    // cancelWriting() replaces the error text, so the reason is taken before it.
    const auto fail = [&] {
        reason = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    // A short write counts as a failure, the same as a write error.
    if (file.write(contents) != contents.size() || !file.flush())
        return fail();
    // Commit's own error text is reported as it is.
    if (!file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}
