/*
 * Builds the pieces shared by the preview windows: a horizontal slider over the given range, at
 * least 300 pixels wide, and a right-aligned row of Reset and Close buttons returned through the
 * reference parameters.
 */
#include "effects/PreviewControls.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>

QSlider* makePreviewSlider(QWidget* parent, int minimum, int maximum)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(minimum, maximum);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setMinimumWidth(300);
    return slider;
}

QHBoxLayout* resetCloseRow(QPushButton*& reset, QPushButton*& close, QWidget* parent)
{
    reset = new QPushButton("Reset", parent);
    close = new QPushButton("Close", parent);
    // The row has no parent; it belongs to whatever layout it is added to, while the buttons
    // belong to parent.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(reset);
    row->addWidget(close);
    return row;
}
