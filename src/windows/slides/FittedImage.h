#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// An image control showing its picture centred and stretched to fit, keeping its proportions,
// smoothly scaled, on a plain background.
class FittedImage : public QWidget {
    Q_OBJECT

public:
    explicit FittedImage(QColor background, QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    // Where the picture lies in the control.
    QRect pictureRect() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor background_;
    QImage picture_;
    // The picture scaled to pictureRect(), kept until the picture or the size changes.
    QImage scaled_;
};
