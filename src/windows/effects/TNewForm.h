#pragma once

#include "image/ColorValue.h"

#include <QDialog>

class QFrame;
class QPushButton;
class QSpinBox;
class UiHost;
struct NewImageOptions;

// "New Image": size and background colour of a blank picture. Shows the options and stores
// them back when confirmed.
class TNewForm : public QDialog {
    Q_OBJECT

public:
    TNewForm(UiHost& host, NewImageOptions& options, QWidget* parent = nullptr);

    // Shows the options modally; true (and the options updated) when confirmed.
    bool runModal();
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
    NewImageOptions& options_;
    // The colour shown, until the window is confirmed.
    TColor backColor_ = clWhite;
};
