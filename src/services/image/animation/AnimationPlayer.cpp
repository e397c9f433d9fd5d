/*
 * Plays an animated picture by decoding one frame ahead on a worker and showing frames on a
 * single-shot timer. play creates a new Session, and each decode task posts its result tagged with
 * the generation, which stop raises, so results for an earlier file are discarded. A decoded frame
 * waits in ready_ until the timer asks for it; if the timer fires first, due_ makes the frame show
 * as soon as it arrives. Showing a frame starts both the next decode and the timer for its delay.
 */
#include "image/animation/AnimationPlayer.h"

#include "cancel/CancelToken.h"
#include "image/common/ImageLimits.h"
#include "image/common/PictureFormat.h"
#include "image/io/PictureAnimations.h"
#include "image/source/CancellableFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

// What the worker decodes from: touched by one decode at a time, each started only once the one
// before has been delivered.
struct AnimationPlayer::Session {
    QString file;
    CancelToken cancel;
    std::unique_ptr<AnimationFrames> frames;
    // Set on the first decode even when opening fails, so opening is tried only once.
    bool opened = false;
    // Passes completed, counted against the animation's loop count.
    int passesDone = 0;
    // Frames decoded since the last rewind.
    int framesThisPass = 0;
};

AnimationPlayer::AnimationPlayer(QObject* parent)
    : QObject(parent)
{
    // A stopped decode may still be finishing while the next file opens.
    pool_.setMaxThreadCount(2);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &AnimationPlayer::showNextFrame);
}

AnimationPlayer::~AnimationPlayer()
{
    stop();
    pool_.waitForDone();
}

void AnimationPlayer::play(const QString& file)
{
    stop();
    // A new session rather than a reused one: tasks of the old file still hold the old, cancelled
    // session.
    session_ = std::make_shared<Session>();
    session_->file = file;
    file_ = file;
    active_ = true;
    // An empty schedule marks the next delivered frame as the first, shown without waiting.
    schedule_.clear();
    startDecode();
}

void AnimationPlayer::pause()
{
    if (!active_ || paused_)
        return;
    paused_ = true;
    timer_.stop();
}

void AnimationPlayer::resume()
{
    if (!active_ || !paused_)
        return;
    paused_ = false;
    // Shows the waiting frame at once instead of finishing the delay that was cut by the pause.
    showNextFrame();
}

bool AnimationPlayer::togglePause()
{
    if (!active_)
        return false;
    if (paused_)
        resume();
    else
        pause();
    return true;
}

void AnimationPlayer::stop()
{
    // Raising the generation makes frameDecoded ignore any result still in flight.
    ++generation_;
    if (session_)
        session_->cancel.cancel();
    session_.reset();
    timer_.stop();
    active_ = false;
    paused_ = false;
    due_ = false;
    ready_.reset();
}

void AnimationPlayer::waitForDone()
{
    pool_.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}

void AnimationPlayer::startDecode()
{
    // The task holds the session by shared pointer, so it stays valid after stop resets session_.
    pool_.start([this, session = session_, generation = generation_] {
        const Decoded decoded = decodeNext(*session);
        QMetaObject::invokeMethod(
            this, [this, generation, decoded] { frameDecoded(generation, decoded); }, Qt::QueuedConnection);
    });
}

AnimationPlayer::Decoded AnimationPlayer::decodeNext(Session& session)
{
    Decoded decoded;
    if (!session.opened) {
        session.opened = true;
        auto device = std::make_unique<CancellableFile>(session.file, session.cancel);
        if (!device->openForReading()) {
            decoded.ended = true;
            decoded.reason = device->errorString();
            return decoded;
        }
        const PictureFormat format = detectPictureFormat(*device, QFileInfo(session.file).suffix().toLower());
        // May return null, with the cause in the reason.
        session.frames = openAnimation(format, std::move(device), imageAllocationLimit(), &decoded.reason);
    }
    if (!session.frames) {
        decoded.ended = true;
        return decoded;
    }
    AnimationFrames& frames = *session.frames;
    // next fails at the end of a pass or on an error, which leaves a reason.
    if (frames.next(decoded.frame, decoded.delayMs, &decoded.reason)) {
        ++session.framesThisPass;
        return decoded;
    }
    // A pass of a single frame has nothing to play again.
    const bool mayLoop = decoded.reason.isEmpty() && session.framesThisPass > 1
        && (frames.loopCount() == 0 || ++session.passesDone < frames.loopCount());
    if (!mayLoop) {
        decoded.ended = true;
        return decoded;
    }
    frames.rewind();
    session.framesThisPass = 0;
    // The first frame of the new pass is decoded in the same task, so looping adds no gap.
    if (frames.next(decoded.frame, decoded.delayMs, &decoded.reason)) {
        ++session.framesThisPass;
        return decoded;
    }
    decoded.ended = true;
    return decoded;
}

void AnimationPlayer::frameDecoded(quint64 generation, const Decoded& decoded)
{
    if (generation != generation_)
        return;
    if (decoded.ended) {
        finish(decoded.reason);
        return;
    }
    ready_ = decoded;
    const bool firstFrame = schedule_.isEmpty();
    // The first frame shows as soon as it arrives; later ones wait for the timer unless it already
    // fired.
    if ((firstFrame || due_) && !paused_)
        showNextFrame();
}

void AnimationPlayer::showNextFrame()
{
    if (!active_ || paused_)
        return;
    if (!ready_) {
        due_ = true;
        return;
    }
    due_ = false;
    const Decoded shown = std::move(*ready_);
    ready_.reset();
    // The delay is raised to at least kShortestDelayMs.
    const int delay = std::max(shown.delayMs, kShortestDelayMs);
    schedule_.append(delay);
    timer_.start(delay);
    // The next frame decodes during this frame's delay.
    startDecode();
    emit frameShown(shown.frame);
}

void AnimationPlayer::finish(const QString& reason)
{
    // stop clears active_, so whether playback was running is read before it; a finish after stop
    // emits nothing.
    const bool wasActive = active_;
    stop();
    if (wasActive)
        emit finished(reason);
}
