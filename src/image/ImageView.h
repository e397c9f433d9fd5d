#pragma once

#include <QWidget>

class QImage;

// The image control: shows the visible image scaled proportionally, centred while fitted and
// from the top-left corner otherwise.
class ImageView : public QWidget {
    Q_OBJECT

public:
    explicit ImageView(const QImage& image, QWidget* parent = nullptr);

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
    const QImage& image_;
    bool fit_ = true;
};
