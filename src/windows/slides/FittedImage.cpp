/*
 * Builds a widget that shows one picture fitted inside its area. pictureRect computes the largest
 * rectangle of the picture's proportions, centred in the widget. paintEvent fills the background
 * and draws the picture scaled to that rectangle, keeping the scaled copy until the picture or the
 * size changes. A left click emits clicked.
 */
#include "slides/FittedImage.h"

#include <QMouseEvent>
#include <QPainter>

FittedImage::FittedImage(QColor background, QWidget* parent)
    : QWidget(parent)
    , background_(background)
{
    // Opaque, because paintEvent fills the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FittedImage::setPicture(const QImage& picture)
{
    picture_ = picture;
    // The cached copy is dropped, so the next paint scales the new picture.
    scaled_ = QImage();
    update();
}

QRect FittedImage::pictureRect() const
{
    if (picture_.isNull())
        return {};
    // For example, a 400 by 200 picture in a 300 by 300 widget gives 300 by 150 at (0, 75).
    const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void FittedImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    const QRect target = pictureRect();
    // Empty when there is no picture or the widget has no area; then only the background shows.
    if (target.isEmpty())
        return;
    // Rescaled only when the target size differs from the cached copy's size.
    if (scaled_.size() != target.size())
        scaled_ = picture_.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(target.topLeft(), scaled_);
}

void FittedImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
