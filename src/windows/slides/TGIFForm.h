#pragma once

#include "slides/AnimatedGif.h"

#include <QDialog>

#include <memory>

class GifAnimator;
class JobRunner;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class UiHost;

// "GIF": plays the animated GIF made from the slides, steps through its frames, changes the
// delay of every frame and the looping, and saves it in the background with a row of the progress
// panel, whose "Stop" keeps an existing file as it was. Holds the animation between openings.
class TGIFForm : public QDialog {
    Q_OBJECT

public:
    TGIFForm(UiHost& host, JobRunner& jobs, QWidget* parent = nullptr);

    // Replaces the frames, sets the interval (seconds) and "Loop", shows frame 0 and fits the
    // player; the Play caption and the animation state stay as they were.
    void loadAnimation(AnimatedGif animation, int interval);
    int runModal();
    // Where "Save GIF" opens its file dialog.
    void setSaveFolder(const QString& folder) { saveFolder_ = folder; }
    const AnimatedGif& animation() const { return *animation_; }
    bool saving() const { return saveJob_ != 0; }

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
    void saveInBackground(const QString& file);
    // The animation to change: a save still writing keeps the frames it started with.
    AnimatedGif& editableAnimation();
    // Saving needs at least one frame and no save running.
    void enableButtons();

    UiHost& host_;
    JobRunner& jobs_;
    // Shared with a save while it writes.
    std::shared_ptr<AnimatedGif> animation_ = std::make_shared<AnimatedGif>();
    quint64 saveJob_ = 0;
    QString saveFolder_;
};
