/*
 * Shows a FolderTreeModel as a headerless tree with a single selection. A change of current item
 * becomes folderChanged only while HandlerAttached is true, and a custom context-menu request
 * becomes contextMenuAt at the global position. setPath and refresh run their model lookups inside
 * relist, which detaches the handler during the listing and afterwards emits folderChanged at most
 * once. drawBranches paints its own dotted lines and +/− boxes as applyOptions last set them, and
 * a right click moves the current item without telling the handler.
 */
#include "browser/FolderTreeView.h"

#include "browser/FolderTreeModel.h"
#include "browser/FolderTreeOptions.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

FolderTreeView::FolderTreeView(QWidget* parent)
    : QTreeView(parent)
    , model_(new FolderTreeModel(this))
{
    setModel(model_);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIndentation(19);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (HandlerAttached && current.isValid())
            emit folderChanged(model_->pathOf(current));
    });
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { emit contextMenuAt(viewport()->mapToGlobal(pos)); });
}

QString FolderTreeView::path() const
{
    return model_->pathOf(currentIndex());
}

bool FolderTreeView::setPath(const QString& folder)
{
    QModelIndex index;
    // index is written inside the listing, so the return value tells whether the folder was found.
    // Every ancestor is expanded before setCurrentIndex so the item is visible for scrollTo.
    relist([this, &folder, &index] {
        index = model_->indexOf(folder);
        if (!index.isValid())
            return;
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            expand(parent);
        setCurrentIndex(index);
        scrollTo(index);
    });
    return index.isValid();
}

void FolderTreeView::refresh()
{
    // indexOf lists each folder on the selected path anew and refreshes the selected one. Its
    // index is not needed, only the listing matters.
    if (hasSelection())
        relist([this] { model_->indexOf(path()); });
}

void FolderTreeView::relist(const std::function<void()>& listing)
{
    const QString before = path();
    // The handler's previous state is restored rather than set to true, so a caller that had
    // already detached it hears nothing. Choosing the folder that was already selected also emits
    // nothing.
    const bool attached = HandlerAttached;
    HandlerAttached = false;
    listing();
    HandlerAttached = attached;
    if (attached && hasSelection() && path() != before)
        emit folderChanged(path());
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
        // The vertical line reaches the bottom of the row only when a next sibling exists;
        // otherwise it stops at the middle, closing the branch.
        const bool hasNext = index.sibling(index.row() + 1, 0).isValid();
        painter->drawLine(centre, QPoint(cellLeft + step - 1, middleY));
        painter->drawLine(QPoint(centre.x(), rect.top()), QPoint(centre.x(), hasNext ? rect.bottom() : middleY));
        // Each ancestor lies one cell further left. Its column gets a through line only if that
        // ancestor has a later sibling, and the walk stops once a cell would leave the rect.
        for (QModelIndex ancestor = index.parent(); ancestor.isValid() && cellLeft - step >= rect.left();
             ancestor = ancestor.parent()) {
            cellLeft -= step;
            if (ancestor.sibling(ancestor.row() + 1, 0).isValid())
                painter->drawLine(QPoint(cellLeft + step / 2, rect.top()), QPoint(cellLeft + step / 2, rect.bottom()));
        }
        painter->restore();
    }
    // The model reports children for folders not yet listed, so an unopened folder shows a box
    // even when it turns out to be empty.
    if (showButtons_ && model_->hasChildren(index))
        drawButton(*painter, centre, isExpanded(index));
}

void FolderTreeView::drawButton(QPainter& painter, QPoint centre, bool expanded) const
{
    // The 9×9 box spans four pixels each side of the centre. The outline is drawn one pixel
    // smaller because a one-pixel pen draws a rectangle one pixel wider and taller than its size.
    // The minus is always drawn; the vertical stroke makes it a plus while collapsed.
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
        // The event never reaches QTreeView, so a right click does not start the usual selection
        // handling. A click on empty space changes nothing.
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
