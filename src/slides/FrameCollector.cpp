/*
 * Turns a list of files or pictures into the frames of one animated GIF on a thread pool, adding
 * frames in source order whatever order the workers finish in. Each start resets the state and
 * bumps a shared generation counter. A worker skips its job if the generation has moved on, and
 * deliver drops a result from an older generation for the same reason. A source that gives no
 * frame is reported through skipped and leaves a gap. finished is emitted once per run, when the
 * last index is appended or from stop.
 */
#include "slides/FrameCollector.h"

#include "image/io/LoadBitmap.h"

#include <QCoreApplication>
#include <QThread>

namespace {

const char* const kNoFrame = "The picture could not be reduced to a GIF frame";

} // namespace

FrameCollector::FrameCollector(QObject* parent)
    : QObject(parent)
    , generation_(std::make_shared<std::atomic<quint64>>(0))
{
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

FrameCollector::~FrameCollector()
{
    // Running jobs that check after this give up, queued ones are cleared, and the wait keeps any
    // job from outliving the object it captures.
    ++*generation_;
    pool_.clear();
    pool_.waitForDone();
}

void FrameCollector::reset(int sourceCount)
{
    ++*generation_;
    pool_.clear();
    animation_ = AnimatedGif();
    // One slot per source: a frame or nothing in waiting_, and whether its job has reported in
    // ready_.
    waiting_.assign(size_t(sourceCount), std::nullopt);
    ready_.assign(size_t(sourceCount), false);
    next_ = 0;
    handled_ = 0;
    running_ = true;
}

void FrameCollector::startFiles(const QStringList& files, std::uint16_t delay)
{
    reset(int(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        submit(i, [file, delay] {
            Result result;
            QImage picture;
            if (file.isEmpty())
                result.reason = QStringLiteral("Not a plain file name");
            else if (LoadBitmap(file, picture, &result.reason) && !(result.frame = makeGifFrame(picture, delay)))
                result.reason = QString::fromLatin1(kNoFrame);
            return result;
        });
    }
    // With no sources nothing will ever be delivered, so the run ends at once and finished is
    // still emitted.
    if (files.isEmpty())
        stop();
}

void FrameCollector::startPictures(const QList<QImage>& pictures, std::uint16_t delay)
{
    reset(int(pictures.size()));
    for (int i = 0; i < pictures.size(); ++i) {
        const QImage picture = pictures[i];
        submit(i, [picture, delay] {
            Result result;
            if (picture.isNull())
                result.reason = QStringLiteral("The picture is not loaded");
            else if (!(result.frame = makeGifFrame(picture, delay)))
                result.reason = QString::fromLatin1(kNoFrame);
            return result;
        });
    }
    if (pictures.isEmpty())
        stop();
}

void FrameCollector::submit(int index, std::function<Result()> make)
{
    // The worker keeps the shared counter and the generation at submit time, so a reset between
    // submit and run makes it skip the work.
    auto current = generation_;
    const quint64 generation = *generation_;
    pool_.start([this, current, generation, index, make = std::move(make)] {
        if (*current != generation)
            return;
        Result result = make();
        // The queued call makes deliver run in the thread this object lives in.
        QMetaObject::invokeMethod(
            this,
            [this, generation, index, result = std::move(result)]() mutable {
                deliver(generation, index, std::move(result));
            },
            Qt::QueuedConnection);
    });
}

void FrameCollector::deliver(quint64 generation, int index, Result result)
{
    if (generation != *generation_)
        return;
    ready_[size_t(index)] = true;
    waiting_[size_t(index)] = std::move(result.frame);
    ++handled_;
    // An empty frame means the source was skipped; its slot still counts as ready, so later frames
    // are not held back.
    if (!waiting_[size_t(index)])
        emit skipped(index, result.reason);
    appendReadyFrames();
    emit progressed(handled_);
    // Example: three sources finishing in the order 2, 0, 1; after 2 next_ stays 0, after 0 it
    // becomes 1, after 1 it appends 1 and 2 and reaches 3, so finished is emitted.
    if (next_ == ready_.size() && running_) {
        running_ = false;
        emit finished();
    }
}

void FrameCollector::appendReadyFrames()
{
    for (; next_ < ready_.size() && ready_[next_]; ++next_) {
        if (waiting_[next_])
            animation_.add(std::move(*waiting_[next_]));
        waiting_[next_].reset();
    }
}

void FrameCollector::stop()
{
    // running_ keeps stop and deliver from emitting finished twice in one run.
    if (!running_)
        return;
    ++*generation_;
    pool_.clear();
    waiting_.clear();
    ready_.clear();
    next_ = 0;
    running_ = false;
    emit finished();
}

AnimatedGif FrameCollector::takeAnimation()
{
    AnimatedGif taken = std::move(animation_);
    animation_ = AnimatedGif();
    return taken;
}

void FrameCollector::waitForDone()
{
    pool_.waitForDone();
    // Results arrive as posted calls, and sending them now appends their frames before this
    // returns.
    QCoreApplication::sendPostedEvents(this);
}
