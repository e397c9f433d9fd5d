#pragma once

#include "image/ConvertedView.h"
#include "image/DisplayProfile.h"

#include <QImage>
#include <QPen>
#include <QTransform>
#include <QWidget>

#include <optional>

class Document;

// The image control: shows the document's picture scaled proportionally, centred while fitted
// and from the top-left corner otherwise. Only what is in sight is composed, at the screen's
// size, so showing and editing cost the same on any size of picture. With colour management on,
// what is shown is converted from the picture's profile (in its metadata; none means sRGB) to
// the screen's; the picture itself keeps its values.
class ImageView : public QWidget {
    Q_OBJECT

public:
    explicit ImageView(Document& document, QWidget* parent = nullptr);

    void setColorManagement(bool on);
    bool colorManagement() const { return colorManaged_; }

    void setFitMode(bool fit);
    bool fitMode() const { return fit_; }
    // The rectangle the picture occupies in the control.
    QRect pictureRect() const;

    // The lasso of a selection drag, in image coordinates, drawn over the picture until hidden.
    void showLasso(QRect imageRect, const QPen& pen);
    void hideLasso();

signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseMoved(Qt::MouseButtons buttons, QPoint position);
    void mouseReleased(Qt::MouseButton button, QPoint position);
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QByteArray pictureProfile() const;
    // Image points to the pixels of a buffer whose pixel (0, 0) shows the control's `origin`.
    QTransform imageToBuffer(QPoint origin) const;
    void compose(QImage& buffer, QPoint origin, QRect rows);
    void paintComposed(QPainter& painter, QRect target, QRect area);
    void paintLasso(QPainter& painter);
    // The part of the control the converted picture keeps: what is in sight of the picture, and
    // `area` when a paint reaches beyond it.
    QRect coveredArea(QRect target, QRect area) const;

    Document& document_;
    // Changes with each report of the document: what was composed before may be out of date.
    qint64 composedKey_ = 0;
    bool fit_ = true;
    bool colorManaged_ = true;
    DisplayProfile display_;
    ConvertedView converted_;
    QImage plain_; // the composed part of a paint without colour management
    std::optional<QRect> lasso_;
    QPen lassoPen_;
};
