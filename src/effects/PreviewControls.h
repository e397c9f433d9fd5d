#pragma once

class QHBoxLayout;
class QPushButton;
class QSlider;
class QWidget;

// The controls both preview windows are built from.
QSlider* makePreviewSlider(QWidget* parent, int minimum, int maximum);
// "Reset" and "Close" at the right of one row.
QHBoxLayout* resetCloseRow(QPushButton*& reset, QPushButton*& close, QWidget* parent);
