#pragma once

#include "image/ColorValue.h"

#include <QDialog>

class DocumentContext;
class ImageControl;
class HintWindow;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;

// The crop and red-eye tool window: the frame's style and outside colour, its four edges, and
// the action. Not modal; the frame stays movable on the picture while it is shown.
class TCropForm : public QDialog {
    Q_OBJECT

public:
    TCropForm(DocumentContext& context, ImageControl& image, HintWindow& hint, QWidget* parent);

    // Shows the window for a crop (IsRed false) or for red eyes, with a new frame.
    void openFor(bool red);
    // The frame's outer rectangle into the four fields.
    void SetCropSpins();
    void ColorEnable(bool value);
    TColor outsideColor() const { return outsideColor_; }

    bool IsChange = true;
    bool IsRed = false;
    QLabel* StyleLabel;
    QComboBox* StyleCombo;
    QLabel* ColorLabel;
    QFrame* ColorShape;
    QPushButton* ColorButton;
    QSpinBox *LeftSpin, *TopSpin, *RightSpin, *BottomSpin;
    QPushButton* CropButton;
    QPushButton* CloseButton;

public slots:
    void CropButtonClick();
    void CloseButtonClick();
    void StyleComboChange();
    void ColorButtonClick();

protected:
    void done(int result) override;

private:
    void edgeChanged(int edge, int value);
    void setOutsideColor(TColor color);
    void FormClose();

    DocumentContext& context_;
    ImageControl& image_;
    HintWindow& hint_;
    TColor outsideColor_ = clWhite;
    // What the window did to the picture, reported when it closes.
    enum class Edit { None, Crop, RedEyes };
    Edit edit_ = Edit::None;
};
