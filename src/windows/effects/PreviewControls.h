#pragma once

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QDialog;
class QWidget;

// The controls both preview windows are built from.
QSlider* makePreviewSlider(QWidget* parent, int minimum, int maximum);
// The range, with keyboard steps fine enough for small changes: one for the arrows, a tenth of
// the range for Page Up and Page Down.
void setPreviewRange(QSlider* slider, int minimum, int maximum);
// The slider with its value written beside it, kept up to date.
QHBoxLayout* sliderWithReadout(QSlider* slider, QLabel*& readout, QWidget* parent);
// "Reset" and "Close" at the right of one row.
QHBoxLayout* resetCloseRow(QPushButton*& reset, QPushButton*& close, QWidget* parent);
// "OK" (default, accepts) and "Cancel" (rejects) at the right of one row of the dialog.
QHBoxLayout* okCancelRow(QPushButton*& ok, QPushButton*& cancel, QDialog* dialog);
