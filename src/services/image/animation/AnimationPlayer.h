#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <memory>
#include <optional>

// Plays the animation of a picture file: the frames are decoded one ahead on a worker thread,
// so the window thread never waits for the file, and each is shown for its own delay, the
// animation passing as many times as the file asks. Only the frame shown and the one decoded
// ahead are held.
class AnimationPlayer : public QObject {
    Q_OBJECT

public:
    // A frame shows at least this long, so a delay of 0 never spins.
    static constexpr int kShortestDelayMs = 10;

    explicit AnimationPlayer(QObject* parent = nullptr);
    ~AnimationPlayer() override;

    // Plays the animation of `file` from its first frame, after stopping what played before. A
    // still picture or a file that cannot be read plays nothing.
    void play(const QString& file);
    void pause();
    void resume();
    // Pauses a playing animation or resumes a paused one; false when none plays.
    bool togglePause();
    // Nothing more is shown until the next play(); the frame on screen stays.
    void stop();
    // From play() until stop() or the end of the last pass, paused or not.
    bool active() const { return active_; }
    bool paused() const { return paused_; }
    const QString& file() const { return file_; }
    // The delay set for each frame shown since play(), in order.
    const QList<int>& schedule() const { return schedule_; }
    // Waits for the worker, then delivers what it queued (tests).
    void waitForDone();

signals:
    void frameShown(const QImage& frame);
    // Playing ended by itself: the passes are over (`reason` empty) or a frame was broken.
    void finished(const QString& reason);

public slots:
    // The timer's handler: the frame decoded ahead is shown, or shown once it arrives.
    void showNextFrame();

private:
    struct Session;
    struct Decoded {
        QImage frame;
        int delayMs = 0;
        bool ended = false;
        QString reason;
    };

    static Decoded decodeNext(Session& session);
    void startDecode();
    void frameDecoded(quint64 generation, const Decoded& decoded);
    void finish(const QString& reason);

    QThreadPool pool_;
    QTimer timer_;
    std::shared_ptr<Session> session_;
    quint64 generation_ = 0;
    QString file_;
    bool active_ = false;
    bool paused_ = false;
    // The frame's time ran out before the next one was decoded.
    bool due_ = false;
    std::optional<Decoded> ready_;
    QList<int> schedule_;
};
