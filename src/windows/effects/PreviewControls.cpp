/*
 * Builds the shared pieces of the preview windows: a horizontal slider with its range and steps, a
 * label that follows the slider's value, and right-aligned button rows. Each widget gets the given
 * parent and is handed back through an out parameter so the caller can connect it. The returned
 * layouts have no parent until the caller adds them.
 */
#include "effects/PreviewControls.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

QSlider* makePreviewSlider(QWidget* parent, int minimum, int maximum)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    setPreviewRange(slider, minimum, maximum);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setMinimumWidth(300);
    return slider;
}

void setPreviewRange(QSlider* slider, int minimum, int maximum)
{
    slider->setRange(minimum, maximum);
    slider->setSingleStep(1);
    // A page step is a tenth of the range, at least one: -255 to 255 gives 51, and 0 to 5 gives 1.
    slider->setPageStep(std::max(1, (maximum - minimum) / 10));
}

QHBoxLayout* sliderWithReadout(QSlider* slider, QLabel*& readout, QWidget* parent)
{
    // Written through the reference so the caller keeps the label.
    readout = new QLabel(QString::number(slider->value()), parent);
    readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // As wide as the widest value, so the slider keeps its length while the number changes.
    readout->setMinimumWidth(readout->fontMetrics().horizontalAdvance(QStringLiteral("-0000")));
    // The label is the connection's context, so the update stops once the label is gone.
    QObject::connect(slider, &QSlider::valueChanged, readout,
                     [readout](int value) { readout->setText(QString::number(value)); });
    auto* row = new QHBoxLayout;
    // Stretch factor 1 gives the slider all the spare width.
    row->addWidget(slider, 1);
    row->addWidget(readout);
    return row;
}

QHBoxLayout* resetCloseRow(QPushButton*& reset, QPushButton*& close, QWidget* parent)
{
    reset = new QPushButton(QCoreApplication::translate("PreviewControls", "Reset"), parent);
    close = new QPushButton(QCoreApplication::translate("PreviewControls", "Close"), parent);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(reset);
    row->addWidget(close);
    return row;
}

QHBoxLayout* okCancelRow(QPushButton*& ok, QPushButton*& cancel, QDialog* dialog)
{
    ok = new QPushButton(QCoreApplication::translate("PreviewControls", "OK"), dialog);
    cancel = new QPushButton(QCoreApplication::translate("PreviewControls", "Cancel"), dialog);
    // Enter in the dialog presses OK.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}
