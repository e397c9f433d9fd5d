// The browser's long file and folder operations: each runs as a job with its own row of the
// progress panel, and the view and the tree take the result when it ends.
#include "browser/BrowserCommands.h"
#include "browser/FileOperationJobs.h"
#include "browser/FolderModel.h"
#include "browser/FolderTreeView.h"
#include "browser/ThumbnailView.h"
#include "seams/CommandContext.h"
#include "seams/UiHost.h"
#include "text/MessageTable.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

// Each host answer maps to the paste session's answer of the same name; Cancel, and any value the
// switch does not list, falls through to the Cancel after it.
OverwriteAnswer toOverwriteAnswer(UiHost::Answer answer)
{
    switch (answer) {
    case UiHost::Answer::Yes:
        return OverwriteAnswer::Yes;
    case UiHost::Answer::No:
        return OverwriteAnswer::No;
    case UiHost::Answer::YesToAll:
        return OverwriteAnswer::YesToAll;
    case UiHost::Answer::NoToAll:
        return OverwriteAnswer::NoToAll;
    case UiHost::Answer::Cancel:
        break;
    }
    return OverwriteAnswer::Cancel;
}

// Asked on the window thread while the job waits; a stopped job cancels the paste.
PasteSession::Ask overwriteQuestion(UiHost& host, JobProgress& progress)
{
    // The question keeps references to host and progress, so it may only be called while the job
    // that owns this progress is running.
    return [&host, &progress](const QString& name) {
        const std::optional<UiHost::Answer> answer = progress.ask<UiHost::Answer>([&host, &name] {
            return host.ask(msg(Msg::FileQuote) + name + msg(Msg::AlreadyExistsOverwrite),
                            UiHost::Button::Yes | UiHost::Button::No | UiHost::Button::Cancel | UiHost::Button::NoToAll
                                | UiHost::Button::YesToAll);
        });
        // An empty optional from progress.ask becomes Cancel, just as the user's Cancel does.
        return answer ? toOverwriteAnswer(*answer) : OverwriteAnswer::Cancel;
    };
}

} // namespace

void BrowserCommands::startFileJob(const QString& caption, JobRunner::Work work, std::function<void()> done)
{
    // busy_ is set before the job starts because every click handler here returns at once while it
    // is true.
    busy_ = true;
    // The results name files of the view and folders of the tree: neither may change meanwhile.
    tree_.setEnabled(false);
    view_.setEnabled(false);
    // The end handler captures this, so BrowserCommands must outlive the job. It clears busy_ and
    // re-enables the tree and view before done runs, shows the runner's failure text after done,
    // and calls commandsChanged last so menu states are worked out with busy_ already false.
    context_.jobs().start(caption, std::move(work), [this, done = std::move(done)](const JobRunner::End& end) {
        busy_ = false;
        tree_.setEnabled(true);
        view_.setEnabled(true);
        done();
        if (!end.failure.isEmpty())
            context_.host().message(end.failure);
        context_.commandsChanged();
    });
}

void BrowserCommands::PasteFileItemClick()
{
    if (busy_ || folder_.folder().isEmpty())
        return;
    const QString folder = folder_.folder();
    // The selection is cleared first so that after the paste only the pasted files are marked.
    // FileBuffer is copied into the work by value, so changing it during the job has no effect.
    folder_.clearSelection();
    auto outcome = std::make_shared<PasteFilesOutcome>();
    UiHost& host = context_.host();
    startFileJob(
        tr("Pasting files"),
        [files = FileBuffer, folder, outcome, &host](JobProgress& progress) {
            *outcome = pasteFiles(files, folder, overwriteQuestion(host, progress), progress);
        },
        [this, outcome] {
            // A target already listed is marked and its thumbnail reloaded. A new one is appended
            // first. A file that existed before but is not listed stays unmarked, as does any
            // whose append gives a negative index.
            for (const PastedFile& file : outcome->pasted) {
                int index = folder_.indexOf(file.target);
                if (!file.existed && index < 0)
                    index = folder_.append(file.target);
                if (index >= 0) {
                    folder_.mark(index);
                    loadThumbnail(file.target);
                }
            }
            if (folder_.selection().ThumbAnchor >= 0)
                view_.ensureVisible(folder_.selection().ThumbAnchor);
            if (outcome->failed)
                context_.host().message(msg(Msg::UnableToPasteFile) + msg(Msg::AdminHint));
        });
}

void BrowserCommands::DeleteFileItemClick()
{
    if (busy_)
        return;
    // From the last thumbnail to the first.
    QStringList files;
    // The index of each deleted file is looked up again in done rather than kept from here,
    // because every removeAt shifts the rows after it.
    for (int i = folder_.count() - 1; i >= 0; --i)
        if (folder_.isSelected(i))
            files << folder_.file(i);
    auto outcome = std::make_shared<DeleteFilesOutcome>();
    startFileJob(
        tr("Deleting files"), [files, outcome](JobProgress& progress) { *outcome = deleteFiles(files, progress); },
        [this, outcome] {
            for (const QString& file : outcome->deleted) {
                // Every deleted name is remembered so shownFileDeleted can report the shown
                // picture's file, even when that file is not in the list.
                deletedFiles_.insert(file);
                if (const int i = folder_.indexOf(file); i >= 0)
                    folder_.removeAt(i);
            }
            if (outcome->failed)
                context_.host().message(msg(Msg::UnableToDeleteFile) + msg(Msg::AdminHint));
        });
}

void BrowserCommands::PasteFolderItemClick()
{
    if (busy_ || !folderItemsEnable().paste)
        return;
    // The target is the buffered folder's own name under the selected tree folder. For example,
    // buffer /a/Photos with /b selected gives /b/Photos. It is created before the job unless it is
    // already a directory, and a failed mkdir starts no job.
    const QString name = QFileInfo(FolderBuffer).fileName();
    const QString target = QDir(tree_.path()).filePath(name);
    if (!QFileInfo(target).isDir() && !QDir().mkdir(target)) {
        context_.host().message(msg(Msg::UnableToPasteFile) + msg(Msg::AdminHint));
        return;
    }
    auto result = std::make_shared<PasteSession::Result>(PasteSession::Result::Copied);
    UiHost& host = context_.host();
    startFileJob(
        tr("Pasting folder"),
        [source = FolderBuffer, target, result, &host](JobProgress& progress) {
            *result = pasteFolder(source, target, overwriteQuestion(host, progress), progress);
        },
        [this, result, target] {
            // Only Failed shows the message. Any other result passes the target to selectTreePath.
            if (*result == PasteSession::Result::Failed)
                context_.host().message(msg(Msg::UnableToPasteFile) + msg(Msg::AdminHint));
            else
                selectTreePath(target, true);
        });
}

void BrowserCommands::DeleteFolderItemClick()
{
    if (busy_ || !folderItemsEnable().remove)
        return;
    const QString path = tree_.path();
    // The parent is taken before the job, because the selected path is gone once the move
    // succeeds. For example, /b/Photos gives /b, which is what gets selected afterwards.
    const QString parent = QFileInfo(path).absolutePath();
    auto moved = std::make_shared<bool>(false);
    startFileJob(
        tr("Deleting folder"),
        [path, moved](JobProgress& progress) {
            // A maximum of one step lets the progress row go from empty to full around the single
            // move.
            progress.setMaximum(1);
            *moved = moveToTrash(path);
            progress.setPosition(1);
        },
        [this, moved, parent] {
            if (!*moved)
                context_.host().message(msg(Msg::UnableToDeleteFolder) + msg(Msg::AdminHint));
            else
                selectTreePath(parent, true);
        });
}
