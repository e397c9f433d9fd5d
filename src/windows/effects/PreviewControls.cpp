#include "effects/PreviewControls.h"

#include <QCoreApplication>
#include <QDialog>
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
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}
