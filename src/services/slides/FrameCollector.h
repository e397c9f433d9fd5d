#pragma once

#include "cancel/CancelToken.h"
#include "image/source/PictureRequest.h"
#include "slides/AnimatedGif.h"

#include <QObject>
#include <QSize>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Makes the frames of an animated GIF on a pool of worker threads, several at once, and hands
// each to the window thread by queued call. Frames join the animation in the order of the
// sources, so Stop keeps a gapless beginning. A source that cannot be read gives no frame. Only
// file names wait in the queue, as many pictures are decoded at once as there are cores, and a
// finished frame is one byte per pixel; Stop ends the running decodes within a few rows.
class FrameCollector : public QObject {
    Q_OBJECT

public:
    explicit FrameCollector(QObject* parent = nullptr);
    ~FrameCollector() override;

    // Starts over with an empty animation (looping on) and one frame per readable file: the
    // whole picture, or with a non-empty `box` the picture fitted into it. An empty name stands
    // for an entry that is no file.
    void startFiles(const QStringList& files, std::uint16_t delay, QSize box = {});
    // Ends a running collection now, keeping the frames that have joined; raises `finished`.
    void stop();
    bool running() const { return running_; }
    // The animation collected so far; taking it leaves an empty one.
    AnimatedGif& animation() { return animation_; }
    AnimatedGif takeAnimation();
    // Waits for the workers (tests and the command line), then delivers what they queued.
    void waitForDone();

signals:
    // `handled` sources are done, with or without a frame.
    void progressed(int handled);
    // Source `index` gave no frame, for that reason.
    void skipped(int index, const QString& reason);
    // The last source was handled, or the collection was stopped.
    void finished();

private:
    struct Result {
        std::optional<GifFrame> frame;
        QString reason;
    };
    static Result makeFrame(const PictureRequest& request, std::uint16_t delay);
    void reset(int sourceCount);
    void submit(int index, const QString& file, std::uint16_t delay, QSize box);
    void deliver(quint64 generation, int index, Result result);
    void appendReadyFrames();

    std::shared_ptr<std::atomic<quint64>> generation_;
    CancelToken cancel_;
    QThreadPool pool_;
    AnimatedGif animation_;
    // Frames done ahead of an earlier one wait here for their turn.
    std::vector<std::optional<GifFrame>> waiting_;
    std::vector<bool> ready_;
    size_t next_ = 0;
    int handled_ = 0;
    bool running_ = false;
};
