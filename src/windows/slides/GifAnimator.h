#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

class AnimatedGif;

// The animated GIF player (`Animator`): shows one frame at a time stretched to its own size,
// steps through the frames by their delays while animating, and starts over when looping.
// Only the frame on screen is ever expanded, and only to the size shown.
class GifAnimator : public QWidget {
    Q_OBJECT

public:
    explicit GifAnimator(QWidget* parent = nullptr);

    // The frames to show (or none), from frame 0; the animation flags stay.
    void setAnimation(const AnimatedGif* animation);
    int frameCount() const;
    int frameIndex() const { return frame_; }
    void setFrameIndex(int index);
    bool animate() const { return animate_; }
    void setAnimate(bool on);
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }

    QTimer Timer;

public slots:
    // The current frame's delay is over: the next frame, or frame 0 when looping; an animation
    // that does not loop stops on its last frame.
    void TimerTimer();

signals:
    // Animating stopped by itself at the last frame.
    void animationEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void scheduleNextFrame();

    const AnimatedGif* animation_ = nullptr;
    int frame_ = 0;
    bool animate_ = false;
    bool loop_ = true;
    // The frame expanded at the size shown, kept until the frame or the size changes.
    QImage shown_;
    int shownFrame_ = -1;
};
