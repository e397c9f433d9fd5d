#pragma once

class QHBoxLayout;
class QPushButton;
class QSlider;
class QDialog;
class QWidget;

// The controls both preview windows are built from.
QSlider* makePreviewSlider(QWidget* parent, int minimum, int maximum);
// "Reset" and "Close" at the right of one row.
QHBoxLayout* resetCloseRow(QPushButton*& reset, QPushButton*& close, QWidget* parent);
// "OK" (default, accepts) and "Cancel" (rejects) at the right of one row of the dialog.
QHBoxLayout* okCancelRow(QPushButton*& ok, QPushButton*& cancel, QDialog* dialog);
