#include "slides/AnimatedGif.h"

#include "image/common/FailureReason.h"
#include "image/io/GifEncoder.h"
#include "save/AtomicSave.h"
#include "save/AtomicSaveFile.h"
#include "save/SaveStopScope.h"
#include "slides/ResizeAnim.h"

#include <algorithm>

std::uint16_t AnimatedGif::delayForSeconds(int seconds)
{
    return std::uint16_t(std::clamp(qint64(seconds) * 100, qint64(0), qint64(MaxDelay)));
}

int AnimatedGif::add(GifFrame frame)
{
    frames_.push_back(std::move(frame));
    return count() - 1;
}

void AnimatedGif::setDelays(std::uint16_t delay)
{
    for (GifFrame& frame : frames_)
        frame.Delay = delay;
}

QSize AnimatedGif::largestFrameSize() const
{
    QSize largest(0, 0);
    for (const GifFrame& frame : frames_)
        largest = largest.expandedTo(frame.size());
    return largest;
}

bool AnimatedGif::write(QIODevice& device, const FramesWritten& written) const
{
    if (frames_.empty())
        return false;
    GifEncoder encoder(device);
    const QSize canvas = canvasSize();
    if (!encoder.begin(canvas, frames_.front().Picture.palette, true, Looping))
        return false;
    for (size_t i = 0; i < frames_.size(); ++i) {
        if (SaveStopScope::stopRequested())
            return false;
        const GifFrame& frame = frames_[i];
        const GifEncoder::FrameControl control{frame.Delay, frame.Disposal};
        const QSize fitted = ResizeAnim(frame.size(), canvas);
        const QPoint at((canvas.width() - fitted.width()) / 2, (canvas.height() - fitted.height()) / 2);
        // Only a frame of another size is stretched, one at a time.
        IndexedPicture scaled;
        if (fitted != frame.size())
            scaled = frame.scaledPicture(fitted);
        if (!encoder.addImage(scaled.isNull() ? frame.Picture : scaled, i > 0, &control, at))
            return false;
        if (written)
            written(int(i + 1));
    }
    return encoder.finish();
}

QSize AnimatedGif::canvasSize() const
{
    return frames_.empty() ? QSize(0, 0) : frames_.front().size();
}

bool AnimatedGif::save(const QString& file, QString* reason, const FramesWritten& written) const
{
    if (frames_.empty())
        return failWith(reason, "The animation has no frames");
    // Streamed into the temporary file: a whole animation held encoded in memory could take
    // gigabytes. giflib notices a short write, the flush and the commit a failed disk.
    AtomicSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return failWith(reason, out.errorString());
    bool encoded = false;
    try {
        encoded = write(out, written);
    } catch (const std::bad_alloc&) {
        return failWith(reason, "Not enough memory");
    }
    // Flushed here, also after a failed write: a buffered write that fails leaves only a generic
    // text, the flush then brings the disk's own reason.
    const bool flushed = out.flush();
    if (!encoded || !flushed) {
        const QString error = out.error() != QFileDevice::NoError
            ? out.errorString()
            : QStringLiteral("The animation could not be encoded");
        out.cancelWriting();
        return failWith(reason, error);
    }
    return commitSaveFile(out) || failWith(reason, out.errorString());
}
