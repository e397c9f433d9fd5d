/*
 * Implements the browser's file operations on paths built from each name's own bytes: copying
 * files and symbolic links, pasting with overwrite questions, copying folder trees, moving to the
 * desktop trash and renaming. A PasteSession carries the overwrite answers across one paste, so a
 * Yes to All or No to All applies to every later file. Its cancel token stops a copy between
 * blocks. A new file is created exclusively, and a replacement is copied beside the target and
 * then renamed over it.
 */
#include "browser/FileOperations.h"

#include "names/NativeNames.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// Through the name's own bytes: Qt finds no file whose name is not UTF-8.
std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(encodeFileName(path).toStdString());
}

std::filesystem::file_type entryType(const QString& path)
{
    std::error_code error;
    // symlink_status does not follow links, so a link reports as a link. Failures go into the
    // error code and come back as type none or not_found.
    return std::filesystem::symlink_status(nativePath(path), error).type();
}

QString temporarySibling(const QString& target)
{
    const QFileInfo info(target);
    // The random hidden name sits in the target's own folder, so the later rename stays within
    // that folder.
    return info.dir().filePath(".vistrel-" + QUuid::createUuid().toString(QUuid::Id128) + ".part");
}

bool copyLink(const QString& source, const QString& target)
{
    std::error_code error;
    // The link is copied as its stored text, not resolved, so a relative link stays relative to
    // its new place.
    const auto linked = std::filesystem::read_symlink(nativePath(source), error);
    if (error)
        return false;
    std::filesystem::create_symlink(linked, nativePath(target), error);
    return !error;
}

enum class Copy { Done, Failed, Stopped };

// Never over an existing entry, with the source's permissions; a copy that fails or is stopped
// is removed.
Copy copyFileContents(const QString& source, const QString& target, const CancelToken& cancel)
{
    constexpr qint64 kBlock = 1 << 20;
    QFile reader;
    // The raw descriptor is opened through the native bytes and handed to QFile, which closes it.
    const int in = ::open(nativePath(source).c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return Copy::Failed;
    struct stat info {};
    if (!reader.open(in, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) || ::fstat(in, &info) != 0)
        return Copy::Failed;
    const std::string to = nativePath(target).native();
    // O_EXCL makes the create fail when anything already has the target's name. The file starts
    // owner-only and gets the source's mode at the end.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (out < 0)
        return Copy::Failed;
    QFile writer;
    // DontCloseHandle keeps the descriptor open for fchmod and for the checked close below.
    Copy result = writer.open(out, QIODevice::WriteOnly, QFileDevice::DontCloseHandle) ? Copy::Done : Copy::Failed;
    QByteArray block;
    // Cancellation is checked before each 1 MiB block, so a stop takes effect within one block.
    while (result == Copy::Done && !reader.atEnd()) {
        if (cancel.cancelled())
            result = Copy::Stopped;
        else if ((block = reader.read(kBlock)).isEmpty() || writer.write(block) != block.size())
            result = Copy::Failed;
    }
    // The mode is set only after the data are flushed. The mask 07777 keeps the permission, set-id
    // and sticky bits and drops the file type bits.
    if (result == Copy::Done && (!writer.flush() || ::fchmod(out, info.st_mode & 07777) != 0))
        result = Copy::Failed;
    writer.close();
    // close can report a delayed write error, which turns a finished copy into a failure.
    if (::close(out) != 0 && result == Copy::Done)
        result = Copy::Failed;
    // The partial file is removed on failure or stop; O_EXCL made it this copy's own.
    if (result != Copy::Done)
        ::unlink(to.c_str());
    return result;
}

Copy copyEntry(const QString& source, const QString& target, const CancelToken& cancel)
{
    // A symbolic link is recreated as a link rather than copied through.
    if (entryType(source) == std::filesystem::file_type::symlink)
        return copyLink(source, target) ? Copy::Done : Copy::Failed;
    return copyFileContents(source, target, cancel);
}

} // namespace

bool pathTaken(const QString& path)
{
    // A dangling link counts as taken because the type comes from the link itself. An error type
    // of none counts as free.
    const auto type = entryType(path);
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

PasteSession::PasteSession(Ask ask, CancelToken cancel)
    : ask_(std::move(ask))
    , cancel_(std::move(cancel))
{
}

// Failed falls through the switch to the return below.
PasteSession::Result PasteSession::copy(const QString& source, const QString& target)
{
    switch (copyEntry(source, target, cancel_)) {
    case Copy::Done:
        return Result::Copied;
    case Copy::Stopped:
        return Result::Cancelled;
    case Copy::Failed:
        break;
    }
    return Result::Failed;
}

PasteSession::Result PasteSession::replace(const QString& source, const QString& target)
{
    // Copied beside the target first and then renamed over it, so a failed copy keeps the old file.
    const QString part = temporarySibling(target);
    // A failed or stopped copy is returned as it is; the copy has already removed its partial
    // file.
    const Result copied = copy(source, part);
    if (copied != Result::Copied)
        return copied;
    std::error_code error;
    // A folder at the target is never replaced. The error sends it down the same clean-up path as
    // a failed rename.
    if (entryType(target) == std::filesystem::file_type::directory)
        error = std::make_error_code(std::errc::is_a_directory);
    else
        std::filesystem::rename(nativePath(part), nativePath(target), error);
    if (error) {
        std::filesystem::remove(nativePath(part), error);
        return Result::Failed;
    }
    return Result::Copied;
}

PasteSession::Result PasteSession::pasteFile(const QString& source, const QString& target, const QString& shownName)
{
    // A free name is copied to directly, without asking.
    if (!pathTaken(target))
        return copy(source, target);
    // After a to-all answer no more questions are asked: No to All keeps every later taken file,
    // and Yes to All replaces it.
    if (allAnswered_) {
        if (!overwriteAll_)
            return Result::Kept;
        return replace(source, target);
    }
    // The question shows the given path inside a tree, or else the target's readable name.
    switch (ask_(shownName.isEmpty() ? readableFileName(QFileInfo(target).fileName()) : shownName)) {
    case OverwriteAnswer::Yes:
        return replace(source, target);
    case OverwriteAnswer::No:
        return Result::Kept;
    case OverwriteAnswer::NoToAll:
        allAnswered_ = true;
        return Result::Kept;
    case OverwriteAnswer::YesToAll:
        allAnswered_ = true;
        overwriteAll_ = true;
        return replace(source, target);
    case OverwriteAnswer::Cancel:
        break;
    }
    return Result::Cancelled;
}

PasteSession::Result PasteSession::copyFolderTree(const QString& source, const QString& target,
                                                  OperationProgress& progress)
{
    // Names shown inside the tree start with the target folder's readable name; a file b in folder
    // Photos shows as Photos/b.
    return copyTree(source, target, readableFileName(QFileInfo(target).fileName()), progress);
}

PasteSession::Result PasteSession::copyTree(const QString& source, const QString& target, const QString& shownPath,
                                            OperationProgress& progress)
{
    // Every name, also those Qt's listing leaves out: a copied folder lacks none of its files.
    QStringList names = folderEntryNames(source);
    // Sorting puts the copy and its questions in a fixed name order.
    std::sort(names.begin(), names.end());
    for (const QString& name : names) {
        // After a stop the remaining names are skipped without copying, and the call still returns
        // Copied.
        if (progress.stopRequested())
            continue;
        const QString s = QDir(source).filePath(name);
        const QString t = QDir(target).filePath(name);
        const QString shown = shownPath + QLatin1Char('/') + readableFileName(name);
        const PathStatus status = pathStatus(s);
        const bool link = entryType(s) == std::filesystem::file_type::symlink;
        // A link to a folder is copied as a link and not descended into, so a link cycle cannot
        // recurse.
        if (status.kind == PathKind::Folder && !link) {
            std::error_code error;
            // An existing folder at the target is merged into. Anything else there, or a failed
            // create, fails the paste.
            if (pathKind(t) != PathKind::Folder && !std::filesystem::create_directory(nativePath(t), error))
                return Result::Failed;
            const Result inner = copyTree(s, t, shown, progress);
            if (inner == Result::Failed || inner == Result::Cancelled)
                return inner;
        } else {
            // Files go through pasteFile, so a taken name inside the tree gets the same overwrite
            // question.
            const Result copied = pasteFile(s, t, shown);
            if (copied == Result::Failed || copied == Result::Cancelled)
                return copied;
        }
        // Progress advances only by file bytes, matching folderByteSize, which counts neither
        // folders nor links.
        progress.advance(link || status.kind == PathKind::Folder ? 0 : status.size);
    }
    return Result::Copied;
}

qint64 folderByteSize(const QString& folder, const CancelToken& cancel)
{
    qint64 total = 0;
    // Hidden and system files are counted, as the copy includes them. Links are skipped because
    // the copy recreates them without their target's bytes.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // A cancel returns the total counted so far.
    while (it.hasNext() && !cancel.cancelled()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.isSymLink())
            total += info.size();
    }
    return total;
}

namespace {

// The info file reserves the entry's name in the trash, then the entry moves in under it, never
// over another one.
bool trashUnder(const QByteArray& trash, const QByteArray& entry, const QByteArray& absolute, bool& nameTaken)
{
    // Creating the info file with O_EXCL claims the name, so a second move under the same entry
    // name fails here with EEXIST.
    const QByteArray info = trash + "/info/" + entry + ".trashinfo";
    const int descriptor = ::open(info.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    nameTaken = descriptor < 0 && errno == EEXIST;
    if (descriptor < 0)
        return false;
    // The path is percent-encoded with its slashes kept, and the date is local time in ISO form.
    const QByteArray text = "[Trash Info]\nPath=" + absolute.toPercentEncoding("/")
        + "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + '\n';
    const bool written = ::write(descriptor, text.constData(), size_t(text.size())) == text.size();
    ::close(descriptor);
    const QByteArray target = trash + "/files/" + entry;
    // RENAME_NOREPLACE refuses an existing entry in files/. A rename across file systems fails
    // too, so the entry stays where it is.
    if (written && ::renameat2(AT_FDCWD, absolute.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // nameTaken tells the caller to try the next name. The reserved info file is removed in every
    // failing case.
    nameTaken = errno == EEXIST;
    ::unlink(info.constData());
    return false;
}

// Qt's trash cannot name an entry whose name is not UTF-8: it goes to the home trash by the
// desktop's rules, its place recorded by its bytes. Another file system keeps it where it is.
bool moveToHomeTrash(const QString& path)
{
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
    if (!QDir().mkpath(trash + "/files") || !QDir().mkpath(trash + "/info"))
        return false;
    const QByteArray absolute = encodeFileName(QFileInfo(path).absoluteFilePath());
    const QByteArray name = absolute.mid(absolute.lastIndexOf('/') + 1);
    constexpr int kMaxTries = 1000;
    for (int n = 1; n <= kMaxTries; ++n) {
        bool nameTaken = false;
        // Names go name, name.2, name.3 and so on, up to 1000 tries; a second deleted a.txt
        // becomes a.txt.2.
        const QByteArray entry = n == 1 ? name : name + '.' + QByteArray::number(n);
        if (trashUnder(encodeFileName(trash), entry, absolute, nameTaken))
            return true;
        // Any failure other than a taken name ends the search.
        if (!nameTaken)
            return false;
    }
    return false;
}

} // namespace

bool moveToTrash(const QString& path)
{
    // Qt falls back to a trash in the working folder when the data folder is missing; the
    // desktop rules say to create it.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // Names with undecodable bytes skip Qt's trash entirely.
    if (hasUndecodableBytes(path))
        return moveToHomeTrash(path);
    QString inTrash;
    if (!QFile::moveToTrash(path, &inTrash))
        return false;
    // Qt reports where the entry went, and a folder path containing Trash counts as a real trash.
    if (QFileInfo(inTrash).isAbsolute() && QFileInfo(inTrash).absolutePath().contains("Trash"))
        return true;
    // Anywhere else is no trash the user can find: put the entry back.
    const QFileInfo moved(inTrash);
    std::error_code error;
    // The entry is moved back, and its info file and both folders are removed; rmdir leaves
    // non-empty folders alone.
    std::filesystem::rename(nativePath(moved.absoluteFilePath()), nativePath(path), error);
    const QString info = moved.absolutePath() + "/../info/" + moved.fileName() + ".trashinfo";
    QFile::remove(info);
    QDir().rmdir(moved.absolutePath());
    QDir().rmdir(QFileInfo(info).absolutePath());
    return false;
}

namespace {

// The new name is another entry's; on a file system that ignores letter case, a name differing
// only in case names the entry itself.
bool takenByAnother(const QString& path, const QString& newPath)
{
    if (!pathTaken(newPath))
        return false;
    std::error_code error;
    // equivalent compares the entries themselves, and an error counts the name as taken.
    return !std::filesystem::equivalent(nativePath(path), nativePath(newPath), error) || error;
}

RenameResult renameChecked(const QString& path, const QString& newPath, QString* result)
{
    // A name with a separator would move the entry elsewhere instead of renaming it.
    if (QFileInfo(newPath).absolutePath() != QFileInfo(path).absolutePath())
        return RenameResult::Failed;
    if (takenByAnother(path, newPath))
        return RenameResult::Taken;
    std::error_code error;
    std::filesystem::rename(nativePath(path), nativePath(newPath), error);
    if (error)
        return RenameResult::Failed;
    // newPath is filled only on success, and only when the caller passed one.
    if (result)
        *result = newPath;
    return RenameResult::Renamed;
}

} // namespace

RenameResult renameFile(const QString& path, const QString& newBase, QString* newPath)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // The last dot splits base from extension: for photo.tar.gz the base is photo.tar and the
    // extension .gz, which the new name keeps.
    const qsizetype dot = name.lastIndexOf('.');
    const QString base = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    // A name of only spaces counts as empty; otherwise the new name is used untrimmed.
    if (newBase.trimmed().isEmpty())
        return RenameResult::Empty;
    // The comparison is exact, so a change of letter case alone still renames.
    if (newBase == base)
        return RenameResult::SameName;
    return renameChecked(path, info.dir().filePath(newBase + extension), newPath);
}

RenameResult renameFolder(const QString& path, const QString& newName, QString* newPath)
{
    const QFileInfo info(path);
    if (newName.trimmed().isEmpty())
        return RenameResult::Empty;
    if (newName == info.fileName())
        return RenameResult::SameName;
    return renameChecked(path, QDir(info.absolutePath()).filePath(newName), newPath);
}

bool mayPasteFolder(const QString& folderBuffer, const QString& target)
{
    if (folderBuffer.isEmpty() || !QFileInfo(folderBuffer).isDir() || !QFileInfo(target).isDir())
        return false;
    // A quick textual check comes first. Canonical paths, which resolve links and dots, then
    // refuse a paste into the folder itself or below it.
    if (target == folderBuffer || target.startsWith(folderBuffer))
        return false;
    const QString source = QFileInfo(folderBuffer).canonicalFilePath();
    const QString into = QFileInfo(target).canonicalFilePath();
    // The added '/' keeps a sibling such as /a/bc from counting as inside /a/b.
    return into != source && !into.startsWith(source + '/');
}
