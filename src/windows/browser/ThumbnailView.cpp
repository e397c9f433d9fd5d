/*
 * Draws the folder model's files as a grid of fixed-size cells, each a picture box plus a title
 * strip, scrolled only vertically. cellSize, columns, itemRect and indexAt compute the layout on
 * demand from the options, the font, the viewport width and the scroll value, so only the scroll
 * range is stored. Pictures sit in a hash keyed by file path: setPicture fills it, and the model's
 * list and rename signals clear, prune or re-key it. Mouse presses, drags and arrow keys become
 * calls on the model's selection.
 */
#include "browser/ThumbnailView.h"

#include "browser/FolderModel.h"
#include "browser/ThumbnailOptions.h"
#include "names/NativeNames.h"

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>

namespace {

// Gap in pixels between cells and around the grid's edge. Every layout formula adds it once per
// row or column.
constexpr int kSpacing = 4;

} // namespace

ThumbnailView::ThumbnailView(const ThumbnailOptions& options, FolderModel& folder, QWidget* parent)
    : QAbstractScrollArea(parent)
    , options_(options)
    , folder_(folder)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(20);
    connect(&folder_, &FolderModel::listChanged, this, &ThumbnailView::listChanged);
    connect(&folder_, &FolderModel::fileRenamed, this, &ThumbnailView::fileRenamed);
    // Selection changes only repaint; layout and scroll range stay as they are.
    connect(&folder_, &FolderModel::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    connect(&folder_, &FolderModel::picked, this, [this] {
        if (folder_.current() >= 0)
            ensureVisible(folder_.current());
    });
}

void ThumbnailView::listChanged()
{
    // A different folder drops every picture and scrolls back to the top.
    if (folder_.folder() != shownFolder_) {
        shownFolder_ = folder_.folder();
        pictures_.clear();
        verticalScrollBar()->setValue(0);
    } else if (pictures_.size() > folder_.count()) {
        // Pictures of files still listed stay until their new ones arrive, so a refresh does not
        // blink; those of files gone are dropped once they could outnumber the files.
        const QSet<QString> listed(folder_.files().begin(), folder_.files().end());
        // The set makes each membership test a hash lookup rather than a scan of the list.
        pictures_.removeIf([&listed](const auto& entry) { return !listed.contains(entry.key()); });
    }
    updateScrollRange();
    viewport()->update();
}

void ThumbnailView::fileRenamed(const QString& from, const QString& to)
{
    // Re-keys the picture so a renamed file keeps its thumbnail without a reload.
    if (pictures_.contains(from))
        pictures_.insert(to, pictures_.take(from));
    viewport()->update();
}

QString ThumbnailView::title(int index) const
{
    return readableFileName(QFileInfo(folder_.file(index)).fileName());
}

QImage ThumbnailView::picture(int index) const
{
    return pictures_.value(folder_.file(index));
}

bool ThumbnailView::hasPicture(int index) const
{
    return pictures_.contains(folder_.file(index));
}

void ThumbnailView::setPicture(const QString& file, const QImage& picture)
{
    // A picture for a file not in the current list is dropped, so a late result from an earlier
    // folder is never stored.
    const int index = folder_.indexOf(file);
    if (index < 0)
        return;
    // A null picture removes the entry, so the cell shows an empty box again.
    if (picture.isNull())
        pictures_.remove(file);
    else
        pictures_.insert(file, picture);
    // Only that cell is repainted.
    viewport()->update(itemRect(index));
}

QSize ThumbnailView::cellSize() const
{
    // Height adds one text line plus 4 for the title strip. For example, MaxWidth 100, MaxHeight
    // 80 and a 16-pixel font give 100 by 100.
    return {options_.MaxWidth, options_.MaxHeight + fontMetrics().height() + 4};
}

int ThumbnailView::rowPitch() const
{
    return cellSize().height() + kSpacing;
}

int ThumbnailView::columns() const
{
    // With a 420-wide viewport and 100-wide cells: (420-4)/104 = 4 columns. It is never below one,
    // so a narrow view still lays out and every division by columns() is safe.
    return std::max(1, (viewport()->width() - kSpacing) / (cellSize().width() + kSpacing));
}

QRect ThumbnailView::itemRect(int index) const
{
    const QSize cell = cellSize();
    const int column = index % columns();
    const int row = index / columns();
    // In viewport coordinates. Index 5 with 4 columns is column 1, row 1: x = 4+104 = 108, and y =
    // 108 minus the scroll value.
    return {kSpacing + column * (cell.width() + kSpacing),
            kSpacing + row * (cell.height() + kSpacing) - verticalScrollBar()->value(), cell.width(), cell.height()};
}

int ThumbnailView::indexAt(QPoint point) const
{
    const QSize cell = cellSize();
    // Shifts to content coordinates measured from the first cell's corner.
    const int y = point.y() + verticalScrollBar()->value() - kSpacing;
    const int x = point.x() - kSpacing;
    if (x < 0 || y < 0)
        return -1;
    const int column = x / (cell.width() + kSpacing);
    const int row = y / (cell.height() + kSpacing);
    // Points in a gap, right of the last column, or past the last file give -1. With 100-wide
    // cells, x = 102 leaves remainder 102 in column 0, which is at least 100, so it lands in the
    // gap.
    if (column >= columns() || x % (cell.width() + kSpacing) >= cell.width()
        || y % (cell.height() + kSpacing) >= cell.height())
        return -1;
    const int index = row * columns() + column;
    return index < folder_.count() ? index : -1;
}

void ThumbnailView::ensureVisible(int index)
{
    // Scrolls only as far as needed: up to put the cell kSpacing below the top, or down to put its
    // bottom kSpacing above the view's bottom. A cell already in view does not move.
    const QRect r = itemRect(index);
    QScrollBar* bar = verticalScrollBar();
    // A cell taller than the view shows its top.
    if (r.top() < 0 || r.height() + 2 * kSpacing > viewport()->height())
        bar->setValue(bar->value() + r.top() - kSpacing);
    else if (r.bottom() > viewport()->height())
        bar->setValue(bar->value() + r.bottom() - viewport()->height() + kSpacing);
}

void ThumbnailView::updateScrollRange()
{
    // Rounds rows up: 9 files in 4 columns make 3 rows.
    const int rows = (folder_.count() + columns() - 1) / columns();
    const int height = kSpacing + rows * (cellSize().height() + kSpacing);
    // The maximum is content height minus view height, floored at zero, so a list that fits cannot
    // scroll.
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void ThumbnailView::optionsChanged()
{
    updateScrollRange();
    viewport()->update();
}

void ThumbnailView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The row mostly in sight starts the view whole, so a row cut while the view was shorter
    // (under the progress rows) is whole again once it has the room.
    const int topRow = (verticalScrollBar()->value() + rowPitch() / 2) / rowPitch();
    // The range is recomputed before the value is set, so the snapped value is clamped against the
    // new size.
    updateScrollRange();
    // Snaps to a row boundary: with pitch 104 and scroll value 160, (160+52)/104 = 2, so the value
    // becomes 208.
    verticalScrollBar()->setValue(topRow * rowPitch());
    viewport()->update();
}

void ThumbnailView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // Only the damaged rectangle is cleared, and cells outside it are skipped below.
    painter.fillRect(event->rect(), toQColor(options_.Color));
    const int titleHeight = fontMetrics().height() + 4;
    for (int i = 0; i < folder_.count(); ++i) {
        const QRect cell = itemRect(i);
        if (!cell.intersects(event->rect()))
            continue;
        // With the title Up, the strip sits on top and the picture box below it; otherwise the
        // picture comes first and the title under it.
        const QRect pictureBox(cell.left(),
                               options_.TitlePlacement == ThumbnailOptions::Up ? cell.top() + titleHeight : cell.top(),
                               cell.width(), options_.MaxHeight);
        const QRect titleBox(cell.left(),
                             options_.TitlePlacement == ThumbnailOptions::Up ? cell.top() : pictureBox.bottom() + 1,
                             cell.width(), titleHeight);
        painter.fillRect(pictureBox, toQColor(options_.TitleColor));
        const QImage picture = pictures_.value(folder_.file(i));
        if (!picture.isNull()) {
            // Shrinks to fit with the aspect ratio kept, but never enlarges, since boundedTo caps
            // the result at the image's own size. A 200x100 image in a 100x80 box is drawn 100x50,
            // centred.
            const QSize shown = picture.size().scaled(pictureBox.size(), Qt::KeepAspectRatio).boundedTo(picture.size());
            QRect target(QPoint(), shown);
            target.moveCenter(pictureBox.center());
            painter.drawImage(target, picture);
        }
        if (options_.AsButtons) {
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        // Only the title strip shows the selection.
        const bool selected = folder_.isSelected(i);
        painter.fillRect(titleBox, toQColor(selected ? options_.SelectedBackColor : options_.TitleColor));
        painter.setPen(toQColor(selected ? options_.SelectedTextColor : options_.FontColor));
        // Long names are elided in the middle to fit the strip minus 4 pixels of padding.
        painter.drawText(titleBox.adjusted(2, 0, -2, 0), Qt::AlignCenter,
                         fontMetrics().elidedText(title(i), Qt::ElideMiddle, titleBox.width() - 4));
    }
}

void ThumbnailView::mousePressEvent(QMouseEvent* event)
{
    // Only left and middle presses change the selection.
    if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton)
        return;
    // The modifiers are handed to the model before the selection call that follows.
    folder_.setModifiers(event->modifiers());
    pressPosition_ = event->position().toPoint();
    // A press on empty space passes -1.
    folder_.SetSelected(indexAt(pressPosition_));
}

void ThumbnailView::mouseMoveEvent(QMouseEvent* event)
{
    // A drag starts only with the left button held and the pointer moved at least the platform's
    // drag distance from the press.
    if (!(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - pressPosition_).manhattanLength() < QApplication::startDragDistance())
        return;
    const QList<QUrl> urls = selectedUrls();
    if (urls.isEmpty())
        return;
    auto* data = new QMimeData;
    data->setUrls(urls);
    // QDrag takes ownership of the mime data. exec blocks until the drop ends and offers only a
    // copy.
    QDrag drag(this);
    drag.setMimeData(data);
    drag.exec(Qt::CopyAction);
}

QList<QUrl> ThumbnailView::selectedUrls() const
{
    QList<QUrl> urls;
    for (const QString& file : folder_.selectedFiles())
        urls.append(QUrl::fromLocalFile(file));
    return urls;
}

void ThumbnailView::keyPressEvent(QKeyEvent* event)
{
    const int current = folder_.current();
    const int count = folder_.count();
    int next = -2;
    switch (event->key()) {
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = count - 1;
        break;
    case Qt::Key_Left:
        next = current - 1;
        break;
    case Qt::Key_Right:
        next = current + 1;
        break;
    case Qt::Key_Up:
        next = current - columns();
        break;
    case Qt::Key_Down:
        next = current + columns();
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Every target is clamped into the list, so Left on the first file or Down on the last row
    // stays valid. With no current file (-1), Right picks the first. An empty folder ignores these
    // keys.
    if (count > 0)
        folder_.SetSelected(std::clamp(next, 0, count - 1));
}
