/*
 * Plays an AnimatedGif one frame at a time, driven by the single-shot Timer. setFrameIndex clamps
 * the index, repaints and reschedules. TimerTimer advances to the next frame, wraps when loop_ is
 * set, or otherwise stops and emits animationEnded. scheduleNextFrame starts the timer only when
 * animating, with frames, and while visible; the show and hide events restart and stop it.
 * paintEvent expands only the current frame, at the displayed size, and caches it.
 */
#include "slides/GifAnimator.h"

#include "slides/AnimatedGif.h"
#include "slides/ResizeAnim.h"

#include <QPainter>

#include <algorithm>

namespace {

// A delay of 0 would spin: browsers show such frames for a tenth of a second, and so do we.
constexpr int kZeroDelayMilliseconds = 100;

} // namespace

GifAnimator::GifAnimator(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Single-shot because each frame has its own delay, so scheduleNextFrame starts the timer anew
    // after every step.
    Timer.setSingleShot(true);
    connect(&Timer, &QTimer::timeout, this, &GifAnimator::TimerTimer);
}

void GifAnimator::setAnimation(const AnimatedGif* animation)
{
    animation_ = animation;
    // Clears the cache; shownFrame_ -1 forces a new expansion even for frame 0.
    shown_ = QImage();
    shownFrame_ = -1;
    setFrameIndex(0);
}

int GifAnimator::frameCount() const
{
    return animation_ ? animation_->count() : 0;
}

void GifAnimator::setFrameIndex(int index)
{
    // With no frames, frame_ becomes 0. With 5 frames, index 7 becomes 4.
    frame_ = std::clamp(index, 0, std::max(0, frameCount() - 1));
    update();
    scheduleNextFrame();
}

void GifAnimator::setAnimate(bool on)
{
    animate_ = on;
    scheduleNextFrame();
}

void GifAnimator::TimerTimer()
{
    // A late timeout after animating was turned off or the frames were cleared does nothing.
    if (!animate_ || frameCount() == 0)
        return;
    if (frame_ < frameCount() - 1) {
        setFrameIndex(frame_ + 1);
    } else if (loop_) {
        setFrameIndex(0);
    } else {
        // animate_ is cleared so that a later showEvent does not restart the animation.
        animate_ = false;
        Timer.stop();
        emit animationEnded();
    }
}

void GifAnimator::scheduleNextFrame()
{
    Timer.stop();
    // A hidden widget keeps no timer running; showEvent restarts it.
    if (!animate_ || frameCount() == 0 || !isVisible())
        return;
    // Delay counts hundredths of a second: Delay 5 gives 50 ms, and Delay 0 falls back to 100 ms.
    const int delay = animation_->frame(frame_).Delay * 10;
    Timer.start(delay > 0 ? delay : kZeroDelayMilliseconds);
}

void GifAnimator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (frameCount() == 0) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    // Each frame in its own proportions, as large as the player allows, centred on black.
    const GifFrame& frame = animation_->frame(frame_);
    const QSize fitted = ResizeAnim(frame.size(), size());
    // Expanded again only when the frame or the displayed size has changed.
    if (shownFrame_ != frame_ || shown_.size() != fitted) {
        shown_ = frame.toImage(fitted);
        shownFrame_ = frame_;
    }
    // Centres the frame, and the black fill covers the margins.
    const QPoint at((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(at, shown_);
}

void GifAnimator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    scheduleNextFrame();
}

void GifAnimator::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    Timer.stop();
}
