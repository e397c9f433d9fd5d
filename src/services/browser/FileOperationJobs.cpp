/*
 * Runs the browser's paste and delete operations as job work that drives a JobProgress. File lists
 * count one step per file, while a folder paste counts bytes. Each loop checks for a stop before
 * the next entry and records what it has finished, so a stopped or failed job still reports the
 * files already pasted or deleted. An adapter lets the folder copy report through the same
 * progress.
 */
#include "browser/FileOperationJobs.h"

#include "jobs/JobProgress.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Forwards OperationProgress calls to the job's progress, so copyFolderTree can report bytes and
// see Stop without knowing about jobs.
class JobOperationProgress : public OperationProgress {
public:
    explicit JobOperationProgress(JobProgress& progress)
        : progress_(progress)
    {
    }
    void setPosition(qint64 position) override { progress_.setPosition(position); }
    void advance(qint64 by) override { progress_.advance(by); }
    bool stopRequested() const override { return progress_.stopped(); }

private:
    JobProgress& progress_;
};

} // namespace

PasteFilesOutcome pasteFiles(const QStringList& files, const QString& folder, const PasteSession::Ask& ask,
                             JobProgress& progress)
{
    PasteFilesOutcome outcome;
    progress.setMaximum(files.size());
    PasteSession paste(ask, progress.token());
    for (qsizetype k = 0; k < files.size() && !progress.stopped(); ++k) {
        const QString& file = files[k];
        // Missing sources and files already in the folder are skipped. The next pasted file's
        // position k + 1 still covers them.
        if (!QFileInfo::exists(file) || folderOf(file) == folder)
            continue;
        const QString target = QDir(folder).filePath(QFileInfo(file).fileName());
        // Checked before the paste, which may create the target.
        const bool existed = pathTaken(target);
        const PasteSession::Result result = paste.pasteFile(file, target);
        if (result == PasteSession::Result::Cancelled)
            break;
        if (result == PasteSession::Result::Failed) {
            outcome.failed = true;
            break;
        }
        // A Kept file is listed too; it arises only at a taken name, so its existed is true.
        outcome.pasted.push_back({target, existed});
        progress.setPosition(k + 1);
    }
    return outcome;
}

DeleteFilesOutcome deleteFiles(const QStringList& files, JobProgress& progress)
{
    DeleteFilesOutcome outcome;
    progress.setMaximum(files.size());
    for (qsizetype k = 0; k < files.size() && !progress.stopped(); ++k) {
        if (!moveToTrash(files[k])) {
            outcome.failed = true;
            break;
        }
        outcome.deleted << files[k];
        progress.setPosition(k + 1);
    }
    return outcome;
}

PasteSession::Result pasteFolder(const QString& source, const QString& target, const PasteSession::Ask& ask,
                                 JobProgress& progress)
{
    // The maximum is the folder's byte size, so the reporter's advance steps are in bytes.
    progress.setMaximum(folderByteSize(source, progress.token()));
    JobOperationProgress reporter(progress);
    PasteSession paste(ask, progress.token());
    return paste.copyFolderTree(source, target, reporter);
}
