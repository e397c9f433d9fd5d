/*
 * Draws the document's picture into the widget and passes mouse input on as signals. Each paint
 * composes only the part it must draw, at device-pixel size. imageToBuffer maps image points into
 * a buffer for Document::composeView. paintComposed then draws either a plain buffer or the result
 * of the colour-managed ConvertedView, and the lasso goes on top. composedKey_ rises with each
 * document report and is handed to the converted view on every colour-managed paint.
 */
#include "image/ImageView.h"

#include "image/Document.h"
#include "image/meta/ImageMetadata.h"

#include <QMouseEvent>
#include <QPainter>

ImageView::ImageView(Document& document, QWidget* parent)
    : QWidget(parent)
    , document_(document)
{
    setCursor(Qt::CrossCursor);
    // Move events also arrive with no button held, so mouseMoved is emitted then too.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    connect(&display_, &DisplayProfile::changed, this, qOverload<>(&QWidget::update));
    // A document change only bumps composedKey_ here; it does not itself schedule a repaint.
    connect(&document_, &Document::changed, this, [this] { ++composedKey_; });
}

void ImageView::setColorManagement(bool on)
{
    colorManaged_ = on;
    update();
}

QByteArray ImageView::pictureProfile() const
{
    return document_.Metadata.iccProfile();
}

void ImageView::setFitMode(bool fit)
{
    fit_ = fit;
    update();
}

QRect ImageView::pictureRect() const
{
    const QSize size = document_.imageSize();
    if (size.isEmpty())
        return {};
    // One scale for both axes keeps the proportions. An 800×600 control and a 400×400 picture give
    // s = min(2, 1.5) = 1.5 and a 600×600 rectangle, placed at (100, 0) when fitted and at (0, 0)
    // otherwise.
    const double s = std::min(double(width()) / size.width(), double(height()) / size.height());
    const int w = static_cast<int>(size.width() * s);
    const int h = static_cast<int>(size.height() * s);
    if (!fit_)
        return QRect(0, 0, w, h);
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void ImageView::showLasso(QRect imageRect, const QPen& pen)
{
    lasso_ = imageRect;
    lassoPen_ = pen;
    update();
}

void ImageView::hideLasso()
{
    // Skips the repaint when no lasso is shown.
    if (!lasso_)
        return;
    lasso_.reset();
    update();
}

QRect ImageView::coveredArea(QRect target, QRect area) const
{
    return (visibleRegion().boundingRect() | area) & target;
}

QTransform ImageView::imageToBuffer(QPoint origin) const
{
    const QRect target = pictureRect();
    const QSize size = document_.imageSize();
    const qreal ratio = devicePixelRatioF();
    // The transforms apply left to right: image point to control point, then shifted so `origin`
    // lands at (0, 0), then scaled to device pixels.
    return QTransform::fromScale(double(target.width()) / size.width(), double(target.height()) / size.height())
        * QTransform::fromTranslate(target.left() - origin.x(), target.top() - origin.y())
        * QTransform::fromScale(ratio, ratio);
}

void ImageView::compose(QImage& buffer, QPoint origin, QRect rows)
{
    document_.composeView(buffer, imageToBuffer(origin), rows);
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().base());
    const QRect target = pictureRect();
    const QRect area = event->rect() & target;
    if (area.isEmpty())
        return;
    paintComposed(painter, target, area);
    paintLasso(painter);
}

void ImageView::paintComposed(QPainter& painter, QRect target, QRect area)
{
    const QByteArray picture = colorManaged_ ? pictureProfile() : QByteArray();
    const QByteArray display = colorManaged_ ? display_.profileOf(screen()) : QByteArray();
    // With neither profile there is nothing to convert, so the converted result is dropped and the
    // area is composed straight into plain_.
    if (picture.isEmpty() && display.isEmpty()) {
        converted_.clear();
        const qreal ratio = devicePixelRatioF();
        // The buffer is in device pixels: a 100×50 area at ratio 2 needs 200×100. It is
        // reallocated only when that size changes.
        const QSize size = (QSizeF(area.size()) * ratio).toSize();
        if (plain_.size() != size)
            plain_ = QImage(size, QImage::Format_RGB32);
        // The ratio is 1 while composing so the buffer is filled pixel for pixel. Once the ratio
        // is set back, drawImage lays the buffer over the area's logical size.
        plain_.setDevicePixelRatio(1.0);
        compose(plain_, area.topLeft(), plain_.rect());
        plain_.setDevicePixelRatio(ratio);
        painter.drawImage(area.topLeft(), plain_);
        return;
    }
    // Converted at the screen's size, so the cost follows the window, not the picture, and the
    // picture's own values stay as they are.
    const ConvertedView::Showing showing{target, devicePixelRatioF(), picture, display};
    const QImage& shown =
        converted_.update([this](QImage& buffer, QPoint origin, QRect rows) { compose(buffer, origin, rows); },
                          composedKey_, showing, coveredArea(target, area), area);
    painter.drawImage(converted_.coveredRect().topLeft(), shown);
}

void ImageView::paintLasso(QPainter& painter)
{
    if (!lasso_)
        return;
    painter.save();
    const qreal ratio = devicePixelRatioF();
    // imageToBuffer ends in device pixels while the painter works in logical ones. Scaling back by
    // 1/ratio puts the lasso, given in image coordinates, over the picture.
    painter.setTransform(imageToBuffer(QPoint()) * QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    painter.setPen(lassoPen_);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(*lasso_);
    painter.restore();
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
