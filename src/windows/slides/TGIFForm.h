#pragma once

#include "slides/AnimatedGif.h"

#include <QDialog>

class GifAnimator;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class UiHost;

// "GIF": plays the animated GIF made from the slides, steps through its frames, changes the
// delay of every frame and the looping, and saves it. Holds the animation between openings.
class TGIFForm : public QDialog {
    Q_OBJECT

public:
    explicit TGIFForm(UiHost& host, QWidget* parent = nullptr);

    // Replaces the frames, sets the interval (seconds) and "Loop", shows frame 0 and fits the
    // player; the Play caption and the animation state stay as they were.
    void loadAnimation(AnimatedGif animation, int interval);
    int runModal();
    // Where "Save GIF" opens its file dialog.
    void setSaveFolder(const QString& folder) { saveFolder_ = folder; }
    const AnimatedGif& animation() const { return animation_; }

    QWidget* GIFPanel;
    GifAnimator* Animator;
    QScrollArea* ButtonBar;
    QPushButton *PlayButton, *StartButton, *PreviousButton, *NextButton, *EndButton, *SaveGIFButton;
    QLabel *IntervalLabel, *SecondLabel;
    QSpinBox* IntervalSpin;
    QCheckBox* LoopCheck;

public slots:
    void ResizeAnim();
    void PlayButtonClick();
    void StartButtonClick();
    void PreviousButtonClick();
    void NextButtonClick();
    void EndButtonClick();
    void SaveGIFButtonClick();
    void IntervalSpinChange();
    void LoopCheckClick();
    void GIFPanelResize();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildButtonBar();
    void showPlayCaption();
    // Saving needs at least one frame.
    void enableButtons();

    UiHost& host_;
    AnimatedGif animation_;
    QString saveFolder_;
};
