/*
 * A dialog that chooses how the slide show advances and its interval. runModal loads the radio
 * buttons and spin box from the shared SlideShowOptions on every opening and writes them back only
 * on OK. RadioClick enables the interval controls only for Timer and reports the choice at once
 * through timerChosen.
 */
#include "slides/TSlideForm.h"

#include "effects/PreviewControls.h"
#include "seams/UiHost.h"
#include "slides/SlideShowOptions.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TSlideForm::TSlideForm(UiHost& host, SlideShowOptions& options, QWidget* parent)
    : QDialog(parent)
    , host_(host)
    , options_(options)
{
    setWindowTitle(tr("Slide Show"));
    Radio = new QGroupBox(tr("Control"), this);
    TimerRadio = new QRadioButton(tr("Timer"), Radio);
    KeysRadio = new QRadioButton(tr("Left and Right Arrow Keys"), Radio);
    // These defaults are overwritten from the options by runModal on every opening.
    TimerRadio->setChecked(true);
    auto* radioLayout = new QVBoxLayout(Radio);
    radioLayout->addWidget(TimerRadio);
    radioLayout->addWidget(KeysRadio);

    IntervalLabel = new QLabel(tr("Interval"), this);
    IntervalSpin = new QSpinBox(this);
    IntervalSpin->setRange(SlideShowOptions::MinInterval, SlideShowOptions::MaxInterval);
    IntervalSpin->setValue(3);
    SecondLabel = new QLabel(tr("Seconds"), this);
    auto* intervalRow = new QHBoxLayout;
    intervalRow->addWidget(IntervalLabel);
    intervalRow->addWidget(IntervalSpin);
    intervalRow->addWidget(SecondLabel);
    intervalRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Radio);
    layout->addLayout(intervalRow);
    layout->addLayout(okCancelRow(OKButton, CancelButton, this));

    // clicked, unlike toggled, is not emitted by setChecked, so only a user's choice sends
    // timerChosen.
    for (QRadioButton* radio : {TimerRadio, KeysRadio})
        connect(radio, &QRadioButton::clicked, this, &TSlideForm::RadioClick);
}

void TSlideForm::RadioClick()
{
    const bool isTimer = TimerRadio->isChecked();
    enableInterval(isTimer);
    emit timerChosen(isTimer);
}

void TSlideForm::enableInterval(bool isTimer)
{
    for (QWidget* w : std::initializer_list<QWidget*>{IntervalLabel, IntervalSpin, SecondLabel})
        w->setEnabled(isTimer);
}

bool TSlideForm::runModal()
{
    const bool isTimer = options_.ControlIndex == SlideShowOptions::Timer;
    (isTimer ? TimerRadio : KeysRadio)->setChecked(true);
    enableInterval(isTimer);
    IntervalSpin->setValue(options_.Interval);
    // Cancel or closing the dialog leaves the options untouched.
    if (host_.execModal(*this) != QDialog::Accepted)
        return false;
    // Both the control mode and the interval are stored only after OK.
    options_.ControlIndex = TimerRadio->isChecked() ? SlideShowOptions::Timer : SlideShowOptions::ArrowKeys;
    options_.Interval = IntervalSpin->value();
    return true;
}
