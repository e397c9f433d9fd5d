#pragma once

#include <QTreeView>

#include <functional>

class FolderTreeModel;
struct FolderTreeOptions;

// The folder tree (FolderTree): the folders of the file system from its root, hidden ones
// included, one selection, names that are not UTF-8 too. Links to folders are shown; nothing here
// follows them on its own. A folder is listed when first opened; choosing a folder lists the
// folders on the way to it anew, and refresh() the selected one.
class FolderTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit FolderTreeView(QWidget* parent = nullptr);

    // The selected folder's path; empty when none.
    QString path() const;
    // Selects the folder (and shows it); false when it does not exist.
    bool setPath(const QString& folder);
    // Lists the selected folder's subfolders anew, and those of the folders above it.
    void refresh();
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
    // Runs a listing that may take away the selected folder and so move the selection: the change
    // handler hears once, of where the selection ends.
    void relist(const std::function<void()>& listing);

    FolderTreeModel* model_;
    bool showButtons_ = true;
    bool showLines_ = true;
};
