#pragma once

#include "image/ConvertedView.h"
#include "image/DisplayProfile.h"

#include <QImage>
#include <QWidget>

class ImageMetadata;

// The image control: shows the visible image scaled proportionally, centred while fitted and
// from the top-left corner otherwise. With colour management on, what is shown is converted
// from the picture's profile (in `metadata`; none means sRGB) to the screen's; the picture
// itself keeps its values.
class ImageView : public QWidget {
    Q_OBJECT

public:
    explicit ImageView(const QImage& image, const ImageMetadata* metadata = nullptr, QWidget* parent = nullptr);

    void setColorManagement(bool on);
    bool colorManagement() const { return colorManaged_; }

    void setFitMode(bool fit);
    bool fitMode() const { return fit_; }
    // The rectangle the picture occupies in the control.
    QRect pictureRect() const;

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
    // The part of the control the converted picture keeps: what is in sight of the picture, and
    // `area` when a paint reaches beyond it.
    QRect coveredArea(QRect target, QRect area) const;

    const QImage& image_;
    const ImageMetadata* metadata_;
    bool fit_ = true;
    bool colorManaged_ = true;
    DisplayProfile display_;
    ConvertedView converted_;
};
