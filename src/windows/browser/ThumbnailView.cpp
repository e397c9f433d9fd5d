#include "browser/ThumbnailView.h"

#include "browser/ThumbnailOptions.h"

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int kSpacing = 4;

} // namespace

ThumbnailView::ThumbnailView(const ThumbnailOptions& options, QWidget* parent)
    : QAbstractScrollArea(parent)
    , options_(options)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(20);
}

void ThumbnailView::setFiles(const QString& folder, const QStringList& files)
{
    folder_ = folder;
    items_.clear();
    for (const QString& f : files)
        items_.append({f, {}});
    Selection.reset(count());
    verticalScrollBar()->setValue(0);
    updateScrollRange();
    viewport()->update();
}

QStringList ThumbnailView::fileNames() const
{
    QStringList names;
    for (const Item& item : items_)
        names << item.path;
    return names;
}

QString ThumbnailView::title(int index) const
{
    return QFileInfo(items_[index].path).fileName();
}

int ThumbnailView::FindFileIndex(const QString& fileName) const
{
    for (int i = 0; i < count(); ++i)
        if (items_[i].path == fileName)
            return i;
    return -1;
}

void ThumbnailView::setPicture(int index, const QImage& picture)
{
    if (index < 0 || index >= count())
        return;
    items_[index].picture = picture;
    viewport()->update(itemRect(index));
}

int ThumbnailView::append(const QString& file)
{
    items_.append({file, {}});
    Selection.append();
    updateScrollRange();
    viewport()->update();
    return count() - 1;
}

void ThumbnailView::removeAt(int index)
{
    items_.removeAt(index);
    Selection.removeAt(index);
    updateScrollRange();
    viewport()->update();
}

void ThumbnailView::setFileName(int index, const QString& file)
{
    items_[index].path = file;
    viewport()->update(itemRect(index));
}

void ThumbnailView::SetSelected(int number)
{
    if (!Selection.SetSelected(number))
        return;
    viewport()->update();
    if (Selection.Selected >= 0)
        ensureVisible(Selection.Selected);
    emit changed();
}

void ThumbnailView::selectAll()
{
    Selection.selectAll();
    viewport()->update();
}

QSize ThumbnailView::cellSize() const
{
    return {options_.MaxWidth, options_.MaxHeight + fontMetrics().height() + 4};
}

int ThumbnailView::columns() const
{
    return std::max(1, (viewport()->width() - kSpacing) / (cellSize().width() + kSpacing));
}

QRect ThumbnailView::itemRect(int index) const
{
    const QSize cell = cellSize();
    const int column = index % columns();
    const int row = index / columns();
    return {kSpacing + column * (cell.width() + kSpacing),
            kSpacing + row * (cell.height() + kSpacing) - verticalScrollBar()->value(), cell.width(), cell.height()};
}

int ThumbnailView::indexAt(QPoint point) const
{
    const QSize cell = cellSize();
    const int y = point.y() + verticalScrollBar()->value() - kSpacing;
    const int x = point.x() - kSpacing;
    if (x < 0 || y < 0)
        return -1;
    const int column = x / (cell.width() + kSpacing);
    const int row = y / (cell.height() + kSpacing);
    if (column >= columns() || x % (cell.width() + kSpacing) >= cell.width()
        || y % (cell.height() + kSpacing) >= cell.height())
        return -1;
    const int index = row * columns() + column;
    return index < count() ? index : -1;
}

void ThumbnailView::ensureVisible(int index)
{
    const QRect r = itemRect(index);
    QScrollBar* bar = verticalScrollBar();
    if (r.top() < 0)
        bar->setValue(bar->value() + r.top() - kSpacing);
    else if (r.bottom() > viewport()->height())
        bar->setValue(bar->value() + r.bottom() - viewport()->height() + kSpacing);
}

void ThumbnailView::updateScrollRange()
{
    const int rows = (count() + columns() - 1) / columns();
    const int height = kSpacing + rows * (cellSize().height() + kSpacing);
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
    updateScrollRange();
}

void ThumbnailView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), toQColor(options_.Color));
    const int titleHeight = fontMetrics().height() + 4;
    for (int i = 0; i < count(); ++i) {
        const QRect cell = itemRect(i);
        if (!cell.intersects(event->rect()))
            continue;
        const QRect pictureBox(cell.left(),
                               options_.TitlePlacement == ThumbnailOptions::Up ? cell.top() + titleHeight : cell.top(),
                               cell.width(), options_.MaxHeight);
        const QRect titleBox(cell.left(),
                             options_.TitlePlacement == ThumbnailOptions::Up ? cell.top() : pictureBox.bottom() + 1,
                             cell.width(), titleHeight);
        painter.fillRect(pictureBox, toQColor(options_.TitleColor));
        const QImage& picture = items_[i].picture;
        if (!picture.isNull()) {
            const QSize shown = picture.size().scaled(pictureBox.size(), Qt::KeepAspectRatio).boundedTo(picture.size());
            QRect target(QPoint(), shown);
            target.moveCenter(pictureBox.center());
            painter.drawImage(target, picture);
        }
        if (options_.AsButtons) {
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        const bool selected = i < Selection.count() && Selection.ThumbSelection[i];
        painter.fillRect(titleBox, toQColor(selected ? options_.SelectedBackColor : options_.TitleColor));
        painter.setPen(toQColor(selected ? options_.SelectedTextColor : options_.FontColor));
        painter.drawText(titleBox.adjusted(2, 0, -2, 0), Qt::AlignCenter,
                         fontMetrics().elidedText(title(i), Qt::ElideMiddle, titleBox.width() - 4));
    }
}

void ThumbnailView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton)
        return;
    Selection.ThumbShift = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    pressPosition_ = event->position().toPoint();
    SetSelected(indexAt(pressPosition_));
}

void ThumbnailView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - pressPosition_).manhattanLength() < QApplication::startDragDistance())
        return;
    const QList<QUrl> urls = selectedUrls();
    if (urls.isEmpty())
        return;
    auto* data = new QMimeData;
    data->setUrls(urls);
    QDrag drag(this);
    drag.setMimeData(data);
    drag.exec(Qt::CopyAction);
}

QList<QUrl> ThumbnailView::selectedUrls() const
{
    QList<QUrl> urls;
    for (int i = 0; i < count() && i < Selection.ThumbSelection.size(); ++i) {
        if (Selection.ThumbSelection[i])
            urls.append(QUrl::fromLocalFile(items_[i].path));
    }
    return urls;
}

void ThumbnailView::keyPressEvent(QKeyEvent* event)
{
    const int current = Selection.Selected;
    int next = -2;
    switch (event->key()) {
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = count() - 1;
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
    if (count() > 0)
        SetSelected(std::clamp(next, 0, count() - 1));
}
