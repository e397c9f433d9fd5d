#pragma once

#include "image/ColorValue.h"

#include <QDialog>

class QFrame;
class QPushButton;
class QSpinBox;
class UiHost;

// "New Image": size and background colour of a blank picture; keeps its values between uses.
class TNewForm : public QDialog {
    Q_OBJECT

public:
    TNewForm(UiHost& host, QWidget* parent = nullptr);

    TColor backColor() const { return backColor_; }
    void setBackColor(TColor color);

    QSpinBox* WidthSpin;
    QSpinBox* HeightSpin;
    QFrame* BackColorShape;
    QPushButton* BackColorButton;
    QPushButton* OKButton;
    QPushButton* CancelButton;

public slots:
    void BackColorButtonClick();

private:
    UiHost& host_;
    TColor backColor_ = clWhite;
};
