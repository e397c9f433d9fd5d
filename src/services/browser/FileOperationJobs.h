#pragma once

#include "browser/FileOperations.h"

#include <QList>
#include <QString>
#include <QStringList>

class JobProgress;

// The long file and folder operations as a job's work on a worker thread: they hold only paths,
// report through the job's progress and skip what is left once Stop is asked for.

struct PastedFile {
    QString target;
    // Something had the target's name before the paste.
    bool existed = false;
};
struct PasteFilesOutcome {
    QList<PastedFile> pasted;
    bool failed = false;
};
// Pastes into `folder` each file that still exists and is not in it already, in order; `ask`
// answers before a file is replaced. Ends at a Cancel or at the first file that cannot be pasted.
PasteFilesOutcome pasteFiles(const QStringList& files, const QString& folder, const PasteSession::Ask& ask,
                             JobProgress& progress);

struct DeleteFilesOutcome {
    QStringList deleted;
    bool failed = false;
};
// Moves the files to the trash in order; ends at the first that cannot go.
DeleteFilesOutcome deleteFiles(const QStringList& files, JobProgress& progress);

// Copies the folder's entries into `target` (which exists) as Paste Folder does; the maximum is
// the folder's size in bytes.
PasteSession::Result pasteFolder(const QString& source, const QString& target, const PasteSession::Ask& ask,
                                 JobProgress& progress);
