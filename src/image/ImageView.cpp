/*
 * Draws a referenced picture scaled to the widget and turns mouse events into signals carrying
 * widget coordinates. The picture is held by reference, so the widget always paints the caller's
 * current image, and that image must outlive the widget. setFitMode only chooses where pictureRect
 * places the scaled picture, and paintEvent draws into that rectangle.
 */
#include "image/ImageView.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

ImageView::ImageView(const QImage& image, QWidget* parent)
    : QWidget(parent)
    , image_(image)
{
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ImageView::setFitMode(bool fit)
{
    fit_ = fit;
    update();
}

QRect ImageView::pictureRect() const
{
    if (image_.isNull())
        return {};
    // One scale for both axes keeps the proportions: a 400×100 picture in a 200×100 control gives
    // s = 0.5 and a 200×50 rectangle, placed at (0, 25) when fitted and at (0, 0) otherwise.
    const double s = std::min(double(width()) / image_.width(), double(height()) / image_.height());
    const int w = static_cast<int>(image_.width() * s);
    const int h = static_cast<int>(image_.height() * s);
    if (!fit_)
        return QRect(0, 0, w, h);
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().base());
    if (image_.isNull())
        return;
    // A photograph reduced to the window reads better filtered than with every n-th pixel.
    const QRect target = pictureRect();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, target.width() < image_.width());
    painter.drawImage(target, image_);
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

void ImageView::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->buttons(), event->position().toPoint());
}

void ImageView::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(event->button(), event->position().toPoint());
}

void ImageView::leaveEvent(QEvent* event)
{
    emit mouseLeft();
    QWidget::leaveEvent(event);
}
