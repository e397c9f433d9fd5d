/*
 * A dialog with a 0 to 100 quality slider that starts at 100. The percentage label and the
 * qualityChanged signal follow each move, and Close accepts the dialog.
 */
#include "image/TJPEGForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

TJPEGForm::TJPEGForm(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("JPEG Quality"));
    QualityBar = new QSlider(Qt::Horizontal, this);
    QualityBar->setRange(0, 100);
    QualityBar->setTickPosition(QSlider::NoTicks);
    QualityBar->setValue(100);
    QualityLabel = new QLabel("100%", this);
    QualityLabel->setMinimumWidth(40);
    CloseButton = new QPushButton(tr("Close"), this);

    auto* row = new QHBoxLayout;
    row->addWidget(QualityBar, 1);
    row->addWidget(QualityLabel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(CloseButton, 0, Qt::AlignHCenter);
    setMinimumWidth(320);

    // Every slider move updates the label and emits qualityChanged straight away.
    connect(QualityBar, &QSlider::valueChanged, this, &TJPEGForm::QualityBarChange);
    connect(CloseButton, &QPushButton::clicked, this, &TJPEGForm::CloseButtonClick);
}

void TJPEGForm::setQuality(int quality)
{
    QualityBar->setValue(quality);
    // This is called directly because setValue emits valueChanged only when the value changes. So
    // setQuality(100) on a new form still refreshes the label and emits qualityChanged.
    QualityBarChange();
}

int TJPEGForm::quality() const
{
    return QualityBar->value();
}

void TJPEGForm::QualityBarChange()
{
    QualityLabel->setText(QString::number(QualityBar->value()) + "%");
    emit qualityChanged(QualityBar->value());
}

void TJPEGForm::CloseButtonClick()
{
    accept();
}
