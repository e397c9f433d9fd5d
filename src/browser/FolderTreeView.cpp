/*
 * Builds a single-selection tree of file-system folders on a read-only QFileSystemModel rooted at
 * the file-system root, showing only the name column. Selection changes reach other code as
 * folderChanged while HandlerAttached is true. setPath and right clicks move the selection from
 * code, and context-menu requests are reported in global screen coordinates.
 */
#include "browser/FolderTreeView.h"

#include "browser/FolderTreeOptions.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMouseEvent>

FolderTreeView::FolderTreeView(QWidget* parent)
    : QTreeView(parent)
    , model_(new QFileSystemModel(this))
{
    // Shows directories only, including hidden ones and drives, without the "." and ".." entries.
    // The model is read-only, so items cannot be renamed or moved from the view.
    model_->setFilter(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setReadOnly(true);
    model_->setRootPath(QDir::rootPath());
    setModel(model_);
    // Column 0 holds the name; the size, type and date columns are hidden.
    for (int column = 1; column < model_->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIndentation(19);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Listens to the current index rather than the selection, and emits only while HandlerAttached
    // is true, so code that clears the flag can move the current folder without a folderChanged.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (HandlerAttached && current.isValid())
            emit folderChanged(model_->filePath(current));
    });
    // Folders are read in the background: keep the selected one in sight as its parents fill in.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this] {
        if (currentIndex().isValid())
            scrollTo(currentIndex());
    });
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { emit contextMenuAt(viewport()->mapToGlobal(pos)); });
}

QString FolderTreeView::path() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? model_->filePath(current) : QString();
}

bool FolderTreeView::setPath(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    // A relative path is made absolute against the working directory before the model lookup.
    const QModelIndex index = model_->index(QFileInfo(folder).absoluteFilePath());
    if (!index.isValid())
        return false;
    // Every ancestor is expanded first, so the item is visible when scrollTo runs.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        expand(parent);
    setCurrentIndex(index);
    scrollTo(index);
    return true;
}

bool FolderTreeView::hasSelection() const
{
    return currentIndex().isValid();
}

bool FolderTreeView::selectedHasParent() const
{
    // Top-level items, such as the root or a drive, have an invalid parent, so this is false for
    // them.
    return currentIndex().parent().isValid();
}

void FolderTreeView::showSelectedAtTop()
{
    if (currentIndex().isValid())
        scrollTo(currentIndex(), QAbstractItemView::PositionAtTop);
}

void FolderTreeView::applyOptions(const FolderTreeOptions& options)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, toQColor(options.Color));
    p.setColor(QPalette::Text, toQColor(options.Font.Color));
    setPalette(p);
    setFont(options.Font.toQFont());
    setIndentation(options.Indent);
    setRootIsDecorated(options.ShowButtons);
    setItemsExpandable(true);
}

void FolderTreeView::mousePressEvent(QMouseEvent* event)
{
    // A right click selects the folder under the pointer without showing it in the view.
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            // The previous value is restored rather than true, so a caller that had already
            // detached the handler keeps it detached.
            const bool attached = HandlerAttached;
            HandlerAttached = false;
            setCurrentIndex(index);
            HandlerAttached = attached;
        }
        // The base handler is skipped, so a right click neither expands an item nor starts a drag.
        // The context menu comes from the separate context-menu event.
        return;
    }
    QTreeView::mousePressEvent(event);
}
