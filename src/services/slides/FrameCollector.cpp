/*
 * Turns picture files into GIF frames on a thread pool and gathers them into an AnimatedGif in the
 * files' order. Each job records the generation current when it was submitted; reset, stop and the
 * destructor raise the generation and cancel the shared token, so results that arrive late are
 * dropped. Results come back by queued call, and deliver moves frames into the animation only
 * across the contiguous ready prefix, so one slow early file holds back later ones. finished is
 * emitted once per run, either when every slot is handled or on stop.
 */
#include "slides/FrameCollector.h"

#include "image/color/ColorTransforms.h"
#include "image/source/PictureSource.h"

#include <QCoreApplication>
#include <QThread>

namespace {

const char* const kNoFrame = "The picture could not be reduced to a GIF frame";

} // namespace

FrameCollector::Result FrameCollector::makeFrame(const PictureRequest& request, std::uint16_t delay)
{
    Result result;
    if (request.file.isEmpty()) {
        result.reason = QStringLiteral("Not a plain file name");
        return result;
    }
    LoadedPicture picture = loadPicture(request);
    // A reduced picture comes in sRGB already; a GIF has no profile of its own.
    if (request.box.isEmpty())
        convertToSrgb(picture.image, picture.metadata.iccProfile());
    result.reason = picture.reason;
    // A failed load keeps the loader's reason; a loaded picture that makeGifFrame rejects gets
    // kNoFrame instead.
    if (picture.ok() && !(result.frame = makeGifFrame(picture.image, delay)))
        result.reason = QString::fromLatin1(kNoFrame);
    return result;
}

FrameCollector::FrameCollector(QObject* parent)
    : QObject(parent)
    , generation_(std::make_shared<std::atomic<quint64>>(0))
{
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

FrameCollector::~FrameCollector()
{
    // Raising the generation makes jobs that have not begun return at once; waiting then lets the
    // running ones end before the members go.
    ++*generation_;
    cancel_.cancel();
    pool_.clear();
    pool_.waitForDone();
}

void FrameCollector::reset(int sourceCount)
{
    ++*generation_;
    cancel_.cancel();
    // A new token for the new run, because the old one stays cancelled for jobs that are still
    // running.
    cancel_ = CancelToken();
    pool_.clear();
    animation_ = AnimatedGif();
    // One slot per source; a frame waits here until every slot before it is ready.
    waiting_.assign(size_t(sourceCount), std::nullopt);
    ready_.assign(size_t(sourceCount), false);
    next_ = 0;
    handled_ = 0;
    running_ = true;
}

void FrameCollector::startFiles(const QStringList& files, std::uint16_t delay, QSize box)
{
    reset(int(files.size()));
    for (int i = 0; i < files.size(); ++i)
        submit(i, files[i], delay, box);
    // With no files no delivery will ever come, so stop emits finished now.
    if (files.isEmpty())
        stop();
}

void FrameCollector::submit(int index, const QString& file, std::uint16_t delay, QSize box)
{
    auto current = generation_;
    const quint64 generation = *generation_;
    const CancelToken cancel = cancel_;
    pool_.start([this, current, generation, index, file, delay, box, cancel] {
        if (*current != generation)
            return;
        Result result = makeFrame({file, box, cancel}, delay);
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
    // A failed file still counts as handled and fills its slot with nothing, so the prefix can
    // move past it.
    if (!waiting_[size_t(index)])
        emit skipped(index, result.reason);
    appendReadyFrames();
    emit progressed(handled_);
    // Example with three files delivered as 2, 0, 1: after 2 nothing is appended, after 0 next_
    // becomes 1, and after 1 next_ reaches 3 and finished is emitted.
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
    if (!running_)
        return;
    ++*generation_;
    cancel_.cancel();
    pool_.clear();
    waiting_.clear();
    ready_.clear();
    next_ = 0;
    running_ = false;
    // Frames appended before the stop stay in animation_ for takeAnimation.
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
    // Runs the queued deliveries now, which would otherwise wait for the event loop.
    QCoreApplication::sendPostedEvents(this);
}
