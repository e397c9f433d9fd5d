#include "browser/FolderTreeView.h"

#include "browser/FolderTreeOptions.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

FolderTreeView::FolderTreeView(QWidget* parent)
    : QTreeView(parent)
    , model_(new QFileSystemModel(this))
{
    model_->setFilter(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setReadOnly(true);
    model_->setRootPath(QDir::rootPath());
    setModel(model_);
    for (int column = 1; column < model_->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIndentation(19);
    setContextMenuPolicy(Qt::CustomContextMenu);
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
    const QModelIndex index = model_->index(QFileInfo(folder).absoluteFilePath());
    if (!index.isValid())
        return false;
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
    showButtons_ = options.ShowButtons;
    showLines_ = options.ShowLines;
    viewport()->update();
}

void FolderTreeView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    painter->fillRect(rect, palette().base());
    const int step = indentation();
    // The item's own cell is the last one of the branch area; its ancestors' lie to the left.
    int cellLeft = rect.right() + 1 - step;
    const int middleY = rect.top() + rect.height() / 2;
    const QPoint centre(cellLeft + step / 2, middleY);
    if (showLines_) {
        painter->save();
        painter->setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
        const bool hasNext = index.sibling(index.row() + 1, 0).isValid();
        painter->drawLine(centre, QPoint(cellLeft + step - 1, middleY));
        painter->drawLine(QPoint(centre.x(), rect.top()), QPoint(centre.x(), hasNext ? rect.bottom() : middleY));
        for (QModelIndex ancestor = index.parent(); ancestor.isValid() && cellLeft - step >= rect.left();
             ancestor = ancestor.parent()) {
            cellLeft -= step;
            if (ancestor.sibling(ancestor.row() + 1, 0).isValid())
                painter->drawLine(QPoint(cellLeft + step / 2, rect.top()), QPoint(cellLeft + step / 2, rect.bottom()));
        }
        painter->restore();
    }
    if (showButtons_ && model_->hasChildren(index))
        drawButton(*painter, centre, isExpanded(index));
}

void FolderTreeView::drawButton(QPainter& painter, QPoint centre, bool expanded) const
{
    const QRect box(centre.x() - 4, centre.y() - 4, 9, 9);
    painter.save();
    painter.setPen(palette().color(QPalette::Dark));
    painter.fillRect(box, palette().base());
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawLine(centre.x() - 2, centre.y(), centre.x() + 2, centre.y());
    if (!expanded)
        painter.drawLine(centre.x(), centre.y() - 2, centre.x(), centre.y() + 2);
    painter.restore();
}

void FolderTreeView::mousePressEvent(QMouseEvent* event)
{
    // A right click selects the folder under the pointer without showing it in the view.
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            const bool attached = HandlerAttached;
            HandlerAttached = false;
            setCurrentIndex(index);
            HandlerAttached = attached;
        }
        return;
    }
    QTreeView::mousePressEvent(event);
}
