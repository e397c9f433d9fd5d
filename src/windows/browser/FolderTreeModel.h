#pragma once

#include <QIcon>
#include <QStandardItemModel>

// The folders of the file system from its root, each listed when it is first opened and again
// when asked. An item shows the folder's readable name and keeps its real path (which may hold
// bytes that are not UTF-8, see names/NativeNames.h), so every folder the system holds is shown.
class FolderTreeModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit FolderTreeModel(QObject* parent = nullptr);

    // The folder's path as the system knows it; empty for an invalid index.
    QString pathOf(const QModelIndex& index) const;
    // The item of the folder, listing the folders on the way to it anew; invalid when it is not
    // there. A relative path is taken from the working folder.
    QModelIndex indexOf(const QString& folder);
    // Lists the folder's subfolders anew if they were listed before: new ones come in, gone ones
    // leave, and the others keep their own subfolders.
    void refresh(const QModelIndex& index);

    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QStandardItem* newFolderItem(const QString& path, const QString& name) const;
    void listSubfolders(QStandardItem& folder);
    QStandardItem* childWithPath(QStandardItem& folder, const QString& path, int from = 0) const;
    static bool listed(const QStandardItem& folder);

    QIcon folderIcon_;
};
