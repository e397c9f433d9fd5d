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
    // Dotted lines joining each folder to its parent and its siblings, and a box with + or −
    // on a folder with subfolders, each as the options say.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    void drawButton(QPainter& painter, QPoint centre, bool expanded) const;

    QFileSystemModel* model_;
    bool showButtons_ = true;
    bool showLines_ = true;
};
