#pragma once

#include "cancel/CancelToken.h"

#include <QString>
#include <QStringList>

#include <functional>

// What a long file operation reports and asks between items: the position of its progress bar
// and whether the user pressed Stop.
class OperationProgress {
public:
    virtual ~OperationProgress() = default;
    virtual void setPosition(qint64 position) = 0;
    virtual void advance(qint64 by) = 0;
    virtual bool stopRequested() const = 0;
};

enum class OverwriteAnswer { Yes, No, Cancel, YesToAll, NoToAll };

// True when something (a file, a folder or a link, even a broken one) has this path.
bool pathTaken(const QString& path);
// The folder part of a path as the view compares it.
QString folderOf(const QString& path);

// One Paste Files or Paste Folder command: the overwrite question with its two "to all" flags.
// Nothing is ever replaced except through a Yes of that question. A file is copied in blocks, so
// `cancel` ends even a big one within a block: the part copied is removed and the paste ends as
// Cancelled.
class PasteSession {
public:
    enum class Result { Copied, Kept, Failed, Cancelled };
    using Ask = std::function<OverwriteAnswer(const QString& fileName)>;

    explicit PasteSession(Ask ask, CancelToken cancel = {});

    // Copies `source` to `target`, asking before it replaces an existing target. A link is
    // copied as a link. The question names `shownName`, or the target's file name without one.
    Result pasteFile(const QString& source, const QString& target, const QString& shownName = {});
    // Copies the folder's entries into `target` (which exists), merging with what is there.
    // Links are copied as links and never followed. Advances `progress` by each entry's size.
    // A question names the file by its path from the folder, the folder's own name first.
    Result copyFolderTree(const QString& source, const QString& target, OperationProgress& progress);

private:
    Result copy(const QString& source, const QString& target);
    Result replace(const QString& source, const QString& target);
    Result copyTree(const QString& source, const QString& target, const QString& shownPath,
                    OperationProgress& progress);

    Ask ask_;
    CancelToken cancel_;
    bool allAnswered_ = false;
    bool overwriteAll_ = false;
};

// Bytes of all files below a folder, counted in 64 bits; links count as nothing. A cancelled count
// ends early with what it has.
qint64 folderByteSize(const QString& folder, const CancelToken& cancel = {});

// Moves a file or folder (a link as a link) to the desktop trash.
bool moveToTrash(const QString& path);

enum class RenameResult { Renamed, Empty, SameName, Taken, Failed };
// Renames the file to `newBase` + its extension. Refused when that name is another entry's:
// nothing is ever replaced by a rename. A change of letter case alone is a new name.
// `newPath` receives the new full path.
RenameResult renameFile(const QString& path, const QString& newBase, QString* newPath = nullptr);
// Renames the folder to `newName` in its parent, with the same refusals.
RenameResult renameFolder(const QString& path, const QString& newName, QString* newPath = nullptr);

// Whether "Paste Folder" may paste `folderBuffer` into `target`: not into itself, not below it
// (also through links), and not where the target's text merely begins with the copied path.
bool mayPasteFolder(const QString& folderBuffer, const QString& target);
