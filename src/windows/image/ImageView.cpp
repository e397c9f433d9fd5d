#include "image/ImageView.h"

#include "image/color/ColorTransforms.h"
#include "image/meta/ImageMetadata.h"

#include <QMouseEvent>
#include <QPainter>

ImageView::ImageView(const QImage& image, const ImageMetadata* metadata, QWidget* parent)
    : QWidget(parent)
    , image_(image)
    , metadata_(metadata)
{
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    connect(&display_, &DisplayProfile::changed, this, qOverload<>(&QWidget::update));
}

void ImageView::setColorManagement(bool on)
{
    colorManaged_ = on;
    update();
}

QByteArray ImageView::pictureProfile() const
{
    return metadata_ ? metadata_->iccProfile() : QByteArray();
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
    const double s = std::min(double(width()) / image_.width(), double(height()) / image_.height());
    const int w = static_cast<int>(image_.width() * s);
    const int h = static_cast<int>(image_.height() * s);
    if (!fit_)
        return QRect(0, 0, w, h);
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

QRect ImageView::coveredArea(QRect target, QRect area) const
{
    return (visibleRegion().boundingRect() | area) & target;
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().base());
    if (image_.isNull())
        return;
    // A photograph reduced to the window reads better filtered than with every n-th pixel.
    const QRect target = pictureRect();
    const bool smooth = target.width() < image_.width();
    const QByteArray picture = colorManaged_ ? pictureProfile() : QByteArray();
    const QByteArray display = colorManaged_ ? display_.profileOf(screen()) : QByteArray();
    const QRect area = event->rect() & target;
    if ((picture.isEmpty() && display.isEmpty()) || area.isEmpty()) {
        if (picture.isEmpty() && display.isEmpty())
            converted_.clear();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.drawImage(target, image_);
        return;
    }
    // Converted at the screen's size, so the cost follows the window, not the picture, and the
    // picture's own values stay as they are.
    const ConvertedView::Showing showing{target, devicePixelRatioF(), smooth, picture, display};
    const QImage& shown = converted_.update(image_, showing, coveredArea(target, area), area);
    painter.drawImage(converted_.coveredRect().topLeft(), shown);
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
