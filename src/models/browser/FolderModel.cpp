/*
 * Holds one folder's listed files, a table from path to index and the thumbnail selection, and the
 * public operations raise signals for what they change. list fills files_ and failure_, and
 * indexFiles rebuilds positions_ from files_. Listing, appending and removing also reset or adjust
 * selection_ so it keeps one flag per file. files_, positions_ and selection_ must agree in length
 * and order, since indexOf, isSelected and the selection operations read them together.
 */
#include "browser/FolderModel.h"

#include "browser/FileListing.h"
#include "names/NativeNames.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <utility>

FolderModel::FolderModel(QObject* parent)
    : QObject(parent)
{
}

void FolderModel::list(const QStringList& patterns)
{
    // Anything but an existing folder leaves the model empty and without a folder, so isFolderOf
    // is false for every file.
    if (pathKind(folder_) == PathKind::Folder) {
        failure_ = folderReadFailure(folder_);
        files_ = listFolderFiles(folder_, patterns);
    } else {
        folder_.clear();
        failure_.clear();
        files_.clear();
    }
    indexFiles();
}

void FolderModel::indexFiles()
{
    positions_.clear();
    positions_.reserve(files_.size());
    // The loop runs backwards so that the earliest index of a repeated path wins: files [a, b, a]
    // insert a→2, then b→1, then a→0.
    for (int i = int(files_.size()) - 1; i >= 0; --i)
        positions_.insert(files_[i], i);
}

void FolderModel::open(const QString& folder, const QStringList& patterns)
{
    // The path is made absolute and clean so that isFolderOf can compare it with a file's
    // QFileInfo::absolutePath.
    folder_ = folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    list(patterns);
    selection_.reset(count());
    emit listChanged();
    emit selectionChanged();
}

void FolderModel::refresh(const QStringList& patterns)
{
    // Copies are taken before list rewrites files_ and positions_, so each file still listed can
    // take back its old flag and its anchor or current role. For example, old [a, c] with c
    // current at 1 and new [a, b, c]: c is found at 2 with was = 1, so Selected becomes 2.
    const QHash<QString, int> before = positions_;
    const ThumbSelectionModel old = selection_;
    list(patterns);
    selection_.reset(count());
    for (int i = 0; i < count(); ++i) {
        const int was = before.value(files_[i], -1);
        if (was < 0)
            continue;
        selection_.ThumbSelection[i] = old.ThumbSelection[was];
        if (was == old.ThumbAnchor)
            selection_.ThumbAnchor = i;
        if (was == old.Selected)
            selection_.Selected = i;
    }
    emit listChanged();
    emit selectionChanged();
}

bool FolderModel::isFolderOf(const QString& file) const
{
    return !folder_.isEmpty() && QFileInfo(file).absolutePath() == folder_;
}

int FolderModel::indexOf(const QString& file) const
{
    return positions_.value(file, -1);
}

QStringList FolderModel::selectedFiles() const
{
    QStringList selected;
    for (int i = 0; i < count(); ++i)
        if (isSelected(i))
            selected << files_[i];
    return selected;
}

void FolderModel::setModifiers(Qt::KeyboardModifiers modifiers)
{
    selection_.ThumbShift = modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
}

void FolderModel::SetSelected(int number)
{
    if (!selection_.SetSelected(number))
        return;
    emit selectionChanged();
    emit picked();
}

int FolderModel::stepTarget(Step step) const
{
    // With no current index, Previous leads nowhere and Next leads to 0. End gives -1 on an empty
    // list.
    switch (step) {
    case Step::Start:
        return count() > 0 ? 0 : -1;
    case Step::Previous:
        return current() > 0 ? current() - 1 : -1;
    case Step::Next:
        return current() < count() - 1 ? current() + 1 : -1;
    case Step::End:
        return count() - 1;
    }
    return -1;
}

bool FolderModel::go(Step step)
{
    // The modifiers are cleared so that a step never extends or toggles with the modifiers of an
    // earlier mouse press.
    selection_.ThumbShift = {};
    const int target = stepTarget(step);
    if (target < 0)
        return false;
    SetSelected(target);
    return true;
}

bool FolderModel::makeCurrent(const QString& file)
{
    const int index = indexOf(file);
    selection_.ThumbShift = {};
    // Only selectionChanged is raised here. A file that is not listed leaves Selected at -1 and
    // nothing selected.
    selection_.clearSelection();
    selection_.Selected = index;
    if (index >= 0)
        selection_.mark(index);
    emit selectionChanged();
    return index >= 0;
}

void FolderModel::selectAll()
{
    selection_.selectAll();
    emit selectionChanged();
}

void FolderModel::clearSelection()
{
    selection_.clearSelection();
    emit selectionChanged();
}

int FolderModel::append(const QString& file)
{
    files_ << file;
    // An earlier position of the same path is kept, matching the first-wins rule of indexFiles.
    if (!positions_.contains(file))
        positions_.insert(file, count() - 1);
    selection_.append();
    emit listChanged();
    return count() - 1;
}

void FolderModel::removeAt(int index)
{
    files_.removeAt(index);
    // Every later position moves down by one, so the whole table is rebuilt.
    indexFiles();
    selection_.removeAt(index);
    emit listChanged();
    emit selectionChanged();
}

void FolderModel::rename(int index, const QString& file)
{
    // The old path's key is dropped, and the new path points at the same index.
    const QString from = std::exchange(files_[index], file);
    positions_.remove(from);
    positions_.insert(file, index);
    emit fileRenamed(from, file);
}

void FolderModel::mark(int index)
{
    selection_.mark(index);
    emit selectionChanged();
}
