#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class UiHost;
struct SlideShowOptions;

// "Slide Show": how a show advances (timer or arrow keys) and the timer's interval. Shows the
// options and stores them back when confirmed.
class TSlideForm : public QDialog {
    Q_OBJECT

public:
    TSlideForm(UiHost& host, SlideShowOptions& options, QWidget* parent = nullptr);

    // Shows the options modally; true (and the options updated) when confirmed.
    bool runModal();

    QGroupBox* Radio;
    QRadioButton* TimerRadio;
    QRadioButton* KeysRadio;
    QLabel* IntervalLabel;
    QSpinBox* IntervalSpin;
    QLabel* SecondLabel;
    QPushButton* OKButton;
    QPushButton* CancelButton;

signals:
    // RadioClick: the user chose whether the timer advances the show.
    void timerChosen(bool isTimer);

public slots:
    void RadioClick();

private:
    void enableInterval(bool isTimer);

    UiHost& host_;
    SlideShowOptions& options_;
};
