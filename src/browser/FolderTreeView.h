#pragma once

#include <QTreeView>

class QFileSystemModel;
struct FolderTreeOptions;

// The folder tree (FolderTree): the folders of the file system from its root, hidden ones
// included, one selection. Links to folders are shown; nothing here follows them on its own.
class FolderTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit FolderTreeView(QWidget* parent = nullptr);

    // The selected folder's path; empty when none.
    QString path() const;
    // Selects the folder (and shows it); false when it does not exist.
    bool setPath(const QString& folder);
    bool hasSelection() const;
    bool selectedHasParent() const;
    // Makes the selected folder the top visible item.
    void showSelectedAtTop();
    void applyOptions(const FolderTreeOptions& options);

    // The change handler FolderTreeChange is detached while the program moves the selection itself.
    bool HandlerAttached = true;

signals:
    void folderChanged(const QString& path);
    void contextMenuAt(QPoint globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QFileSystemModel* model_;
};
