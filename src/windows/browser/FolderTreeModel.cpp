/*
 * Models the file system as a tree whose root row is the system root, with each item holding its
 * real path and a "listed" flag in two user roles. A view's hasChildren, canFetchMore and
 * fetchMore calls list a folder's subfolders the first time it is opened. indexOf walks a path one
 * name at a time, listing each folder on the way anew and adding a folder its parent did not show,
 * then refreshes the folder it ends on. listSubfolders brings the children into line with
 * subfolderNames, keeping existing items, and so their listed subtrees, wherever the path is still
 * present.
 */
#include "browser/FolderTreeModel.h"

#include "browser/SubfolderNames.h"
#include "names/NativeNames.h"

#include <QDir>
#include <QFileIconProvider>

namespace {

// Both roles lie above Qt::UserRole, so they do not clash with the display and decoration data of
// the item.
constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kListedRole = Qt::UserRole + 2;

} // namespace

FolderTreeModel::FolderTreeModel(QObject* parent)
    : QStandardItemModel(parent)
    , folderIcon_(QFileIconProvider().icon(QFileIconProvider::Folder))
{
    appendRow(newFolderItem(QDir::rootPath(), QDir::rootPath()));
}

QString FolderTreeModel::pathOf(const QModelIndex& index) const
{
    return index.isValid() ? index.data(kPathRole).toString() : QString();
}

QModelIndex FolderTreeModel::indexOf(const QString& wanted)
{
    // A relative path is made absolute against the working folder and cleaned, so a/../b becomes
    // the working folder's b. It is then split with empty parts skipped: /home/me gives home and
    // me, and the root alone gives no names, leaving the root item.
    const QString absolute =
        QDir::cleanPath(QDir::isAbsolutePath(wanted) ? wanted : QDir::current().absoluteFilePath(wanted));
    QStandardItem* folder = item(0);
    for (const QString& name : absolute.split('/', Qt::SkipEmptyParts)) {
        listSubfolders(*folder);
        const QString path = entryPath(folder->data(kPathRole).toString(), name);
        QStandardItem* child = childWithPath(*folder, path);
        // A folder whose parent cannot be read is still there for those who know its name.
        if (!child && pathKind(path) == PathKind::Folder) {
            child = newFolderItem(path, name);
            folder->appendRow(child);
        }
        if (!child)
            return {};
        folder = child;
    }
    // refresh lists the final folder again only if it had been listed before.
    refresh(folder->index());
    return folder->index();
}

void FolderTreeModel::refresh(const QModelIndex& index)
{
    QStandardItem* folder = itemFromIndex(index);
    if (folder && listed(*folder))
        listSubfolders(*folder);
}

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const
{
    // A folder not yet listed offers to open: listing every folder shown would read far too much.
    const QStandardItem* folder = itemFromIndex(parent);
    // An unlisted folder reports children even when it has none. Once listed, an empty folder
    // reports none.
    return (folder && !listed(*folder)) || QStandardItemModel::hasChildren(parent);
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const
{
    const QStandardItem* folder = itemFromIndex(parent);
    return folder && !listed(*folder);
}

void FolderTreeModel::fetchMore(const QModelIndex& parent)
{
    if (QStandardItem* folder = itemFromIndex(parent))
        listSubfolders(*folder);
}

QStandardItem* FolderTreeModel::newFolderItem(const QString& path, const QString& name) const
{
    auto* item = new QStandardItem(folderIcon_, readableFileName(name));
    item->setData(path, kPathRole);
    item->setData(false, kListedRole);
    item->setEditable(false);
    item->setDragEnabled(false);
    item->setDropEnabled(false);
    return item;
}

void FolderTreeModel::listSubfolders(QStandardItem& folder)
{
    const QString path = folder.data(kPathRole).toString();
    const QStringList names = subfolderNames(path);
    QStringList paths;
    for (const QString& name : names)
        paths << entryPath(path, name);
    // Rows are removed from the last to the first, so a removal never shifts a row still to be
    // checked.
    for (int row = folder.rowCount() - 1; row >= 0; --row) {
        if (!paths.contains(folder.child(row)->data(kPathRole).toString()))
            folder.removeRow(row);
    }
    // A folder still there moves to its place with its own subfolders; a new one comes in.
    for (int row = 0; row < paths.size(); ++row) {
        const QStandardItem* present = folder.child(row);
        if (present && present->data(kPathRole).toString() == paths[row])
            continue;
        QStandardItem* later = childWithPath(folder, paths[row], row + 1);
        folder.insertRow(
            row, later ? folder.takeRow(later->row()) : QList<QStandardItem*>{newFolderItem(paths[row], names[row])});
    }
    // The flag is set even when no subfolder was found, so canFetchMore stops asking for that
    // folder.
    folder.setData(true, kListedRole);
}

QStandardItem* FolderTreeModel::childWithPath(QStandardItem& folder, const QString& path, int from) const
{
    for (int row = from; row < folder.rowCount(); ++row) {
        if (folder.child(row)->data(kPathRole).toString() == path)
            return folder.child(row);
    }
    return nullptr;
}

bool FolderTreeModel::listed(const QStandardItem& folder)
{
    return folder.data(kListedRole).toBool();
}
