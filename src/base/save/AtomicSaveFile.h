#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// A save file for any name the system holds. Qt cannot name a file whose name is not valid UTF-8
// (see names/NativeNames.h), so the data for such a target goes to a stand-in with a plain name
// in the same folder, reached through the folder's descriptor; commitSaveFile() then gives the
// stand-in the target's name in one rename, with the permissions the old file had. Other targets
// are saved exactly as QSaveFile saves them.
class AtomicSaveFile : public QSaveFile {
public:
    explicit AtomicSaveFile(const QString& target);
    ~AtomicSaveFile() override;
    AtomicSaveFile(const AtomicSaveFile&) = delete;
    AtomicSaveFile& operator=(const AtomicSaveFile&) = delete;

    // After QSaveFile::commit() succeeded: the stand-in takes the target's name. False with
    // `reason` set when it cannot; the stand-in is removed then and the old file is untouched.
    bool moveStandInToTarget(QString* reason);

protected:
    // Fails once the thread's save is stopped (save/SaveStopScope.h).
    qint64 writeData(const char* data, qint64 size) override;

private:
    int m_folder = -1;
    QByteArray m_standIn;
    QByteArray m_targetName;
};
