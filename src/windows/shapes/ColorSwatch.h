#pragma once

#include "image/ColorValue.h"

#include <QFrame>

// Shows a colour value; the "Select" button beside it changes it through the colour dialog.
class ColorSwatch : public QFrame {
    Q_OBJECT

public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    TColor color() const { return color_; }
    void setColor(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_ = clBlack;
};
