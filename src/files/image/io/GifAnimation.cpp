/*
 * Plays an animated GIF through giflib, composing frames onto a white canvas the size of the
 * logical screen. open first scans only up to the second frame to tell whether the file is an
 * animation and to read its loop count. It then seeks back, allocates the canvas and reopens the
 * file for playing. Each call to next reads records up to an image descriptor, undoes the previous
 * frame's disposal, decodes the frame's LZW data through GifLzwDecoder into CanvasRows, and hands
 * out the canvas. A failure is stored so later calls repeat it, and rewind reopens from the start.
 */
#include "image/io/GifAnimation.h"

#include "image/common/FailureReason.h"
#include "image/common/ImageLimits.h"
#include "image/io/GifLzwDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

constexpr int kGraphicsControlBlockLength = 4;
constexpr int kDisposeToBackground = 2;
constexpr int kDisposeToPrevious = 3;
// Browsers play delays of 0 and 1 centisecond at this pace, and so do the files made for them.
constexpr int kShortDelayMs = 100;
constexpr QRgb kWhite = 0xFFFFFFFF;
// 4096 / 12 pixels a bit at most, as for the still reader.
constexpr qint64 kLzwMaxPixelsPerByte = 2731;

// giflib's input callback, reading from the QIODevice kept in UserData. A device error of -1 is
// returned as 0 bytes instead of a negative count.
int readBytes(GifFileType* gif, GifByteType* buffer, int count)
{
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return int(std::max<qint64>(0, device->read(reinterpret_cast<char*>(buffer), count)));
}

QString gifError(int error)
{
    const char* text = GifErrorString(error);
    // Fallback text for when giflib has no string for the code.
    return QString::fromLatin1(text ? text : "GIF read error");
}

struct GifCloser {
    // Lets GifHandle close the file when it goes out of scope.
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

struct Control {
    int disposal = 0;
    // -1 stands for no transparency, since real indices are 0..255.
    int transparentIndex = -1;
    int delayMs = kShortDelayMs;
};

int delayOf(int centiseconds)
{
    // Delays arrive in centiseconds: 5 becomes 50 ms, while 0 and 1 become 100 ms.
    return centiseconds <= 1 ? kShortDelayMs : centiseconds * 10;
}

bool isLoopBlock(const GifByteType* block)
{
    // The block's first byte is the identifier length, 11, followed by the name, which is compared
    // with both loop extension names.
    return block && block[0] == 11
        && (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 || std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
}

// Browsers read the count as repetitions after the first pass; 0 repeats for ever.
int playsOfRepetitions(int repetitions)
{
    return repetitions == 0 ? 0 : repetitions + 1;
}

// Reads one extension: a graphic control block sets the next frame's control, a loop block the
// number of passes.
bool readExtension(GifFileType* gif, Control& control, int& plays)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    // In the packed byte, bits 2..4 hold the disposal and bit 0 the transparency flag. Bytes 2..3
    // hold the delay, little-endian, and byte 4 the transparent index.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= kGraphicsControlBlockLength) {
        control.disposal = (block[1] >> 2) & 0x07;
        control.transparentIndex = (block[1] & 0x01) ? block[4] : -1;
        control.delayMs = delayOf(block[2] | (block[3] << 8));
    }
    const bool loopBlock = code == APPLICATION_EXT_FUNC_CODE && isLoopBlock(block);
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
        // The loop sub-block is id 1 followed by a 16-bit little-endian count: a count of 2 gives
        // 3 plays, and 0 stays 0.
        if (loopBlock && block && block[0] >= 3 && block[1] == 1)
            plays = playsOfRepetitions(block[2] | (block[3] << 8));
    }
    return true;
}

bool skipFrameData(GifFileType* gif)
{
    int codeSize = 0;
    GifByteType* block = nullptr;
    // The frame's data must be read through to the end before the next record can be found.
    if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR)
        return false;
    while (block) {
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

// giflib keeps a record of every frame it met; a long animation lets each go once drawn.
void forgetSavedFrames(GifFileType* gif)
{
    GifFreeSavedImages(gif);
    gif->ImageCount = 0;
}

struct Scan {
    int frames = 0;
    int plays = 1;
};

// Walks the records up to the second frame, skipping pixel data: enough to tell an animation and
// its loop count, which writers put before the first frame.
Scan scanFrames(GifFileType* gif)
{
    Scan scan;
    Control control;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    // Stops at two frames, a read error or the trailer, so a broken file still reports the frames
    // seen before the break.
    while (scan.frames < 2 && DGifGetRecordType(gif, &record) != GIF_ERROR && record != TERMINATE_RECORD_TYPE) {
        if (record == EXTENSION_RECORD_TYPE && !readExtension(gif, control, scan.plays))
            break;
        if (record == IMAGE_DESC_RECORD_TYPE) {
            // A frame counts from its descriptor: whether its data hold is for playing to tell.
            if (DGifGetImageDesc(gif) == GIF_ERROR)
                break;
            forgetSavedFrames(gif);
            ++scan.frames;
            if (!skipFrameData(gif))
                break;
        }
    }
    return scan;
}

GifHandle openGif(QIODevice& device, QString* reason)
{
    int error = 0;
    // The device pointer becomes giflib's UserData, which readBytes reads from.
    GifHandle gif(DGifOpen(&device, readBytes, &error));
    if (!gif)
        failWith(reason, gifError(error));
    return gif;
}

std::array<QRgb, 256> frameColors(const GifFileType* gif)
{
    // A frame's local colour table takes precedence over the global one. Indices beyond the map's
    // colour count stay black.
    const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    std::array<QRgb, 256> colors;
    colors.fill(qRgb(0, 0, 0));
    if (map) {
        for (int i = 0; i < std::min(map->ColorCount, 256); ++i)
            colors[size_t(i)] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    }
    return colors;
}

// Draws decoded indices onto the canvas at the frame's place: transparent pixels leave the canvas
// as it is, and what lies outside the canvas is dropped. Interlaced frames come in four passes.
class CanvasRows : public GifLzwDecoder::Sink {
public:
    CanvasRows(QImage& canvas, const GifImageDesc& desc, const std::array<QRgb, 256>& colors, int transparentIndex)
        : canvas_(canvas)
        , colors_(colors)
        , transparentIndex_(transparentIndex)
        , left_(desc.Left)
        , top_(desc.Top)
        , width_(desc.Width)
        , height_(desc.Height)
        , interlaced_(desc.Interlace)
    {
    }

    bool complete() const { return done_; }

    void put(const uchar* indices, int count) override
    {
        while (count > 0 && !done_) {
            // Runs are split at the end of the frame's row, so one call can cover several rows.
            const int n = std::min(count, width_ - x_);
            drawRun(indices, n);
            x_ += n;
            indices += n;
            count -= n;
            if (x_ == width_)
                nextRow();
        }
    }

private:
    void drawRun(const uchar* indices, int n)
    {
        const int canvasY = top_ + y_;
        // Rows below the canvas are dropped.
        if (canvasY >= canvas_.height())
            return;
        auto* row = reinterpret_cast<QRgb*>(canvas_.scanLine(canvasY));
        // from and to clip the run to the canvas's columns. With left_ + x_ = -3 the first three
        // indices are skipped; to stops at the right edge.
        const int from = std::max(0, -(left_ + x_));
        const int to = std::min(n, canvas_.width() - (left_ + x_));
        for (int i = from; i < to; ++i) {
            // indices are 0..255, so a transparentIndex_ of -1 never matches and every pixel is
            // drawn.
            if (indices[i] != transparentIndex_)
                row[left_ + x_ + i] = colors_[indices[i]];
        }
    }

    void nextRow()
    {
        // Interlaced rows arrive as 0, 8, 16…, then 4, 12…, then 2, 6…, then 1, 3…. For a height
        // of 5 the order is 0, 4, 2, 1, 3.
        static constexpr int starts[] = {0, 4, 2, 1};
        static constexpr int steps[] = {8, 8, 4, 2};
        x_ = 0;
        if (!interlaced_) {
            y_ += 1;
        } else {
            y_ += steps[pass_];
            while (y_ >= height_ && pass_ < 3)
                y_ = starts[++pass_];
        }
        // Once the last pass runs off the frame, put ignores any further indices.
        done_ = y_ >= height_;
    }

    QImage& canvas_;
    const std::array<QRgb, 256>& colors_;
    const int transparentIndex_;
    const int left_, top_, width_, height_;
    const bool interlaced_;
    int x_ = 0;
    int y_ = 0;
    int pass_ = 0;
    bool done_ = false;
};

} // namespace

std::unique_ptr<GifAnimation> GifAnimation::open(std::unique_ptr<QIODevice> device, qint64 maxRasterBytes,
                                                 QString* reason)
{
    Scan scan;
    QSize screen;
    {
        // The scanning handle closes at the end of this block, before the device is rewound and
        // opened again.
        const GifHandle gif = openGif(*device, reason);
        if (!gif)
            return nullptr;
        screen = QSize(gif->SWidth, gif->SHeight);
        scan = scanFrames(gif.get());
    }
    // Fewer than two frames, or a failed seek, gives null without setting reason.
    if (scan.frames < 2 || !device->seek(0))
        return nullptr;
    QImage canvas;
    // The canvas is sized to the logical screen and checked against maxRasterBytes before any
    // frame is decoded.
    if (!allocateRaster(screen.width(), screen.height(), maxRasterBytes, canvas, reason))
        return nullptr;
    std::unique_ptr<GifAnimation> animation(new GifAnimation(std::move(device), std::move(canvas), scan.plays));
    // reopen opens the playing handle and fills the canvas with white.
    if (!animation->reopen(reason))
        return nullptr;
    return animation;
}

bool GifAnimation::holdsAnimation(QIODevice& device)
{
    bool animated = false;
    if (const GifHandle gif = openGif(device, nullptr))
        animated = scanFrames(gif.get()).frames >= 2;
    // The device is sought back whether or not the scan succeeded.
    device.seek(0);
    return animated;
}

GifAnimation::GifAnimation(std::unique_ptr<QIODevice> device, QImage canvas, int loopCount)
    : device_(std::move(device))
    , canvas_(std::move(canvas))
    , loopCount_(loopCount)
{
}

GifAnimation::~GifAnimation()
{
    if (gif_)
        DGifCloseFile(gif_, nullptr);
}

bool GifAnimation::fail(QString* reason, const QString& text)
{
    // An empty failure_ means playback can continue, so empty text is replaced to keep the failure
    // on record.
    failure_ = text.isEmpty() ? QStringLiteral("GIF read error") : text;
    return failWith(reason, failure_);
}

bool GifAnimation::reopen(QString* reason)
{
    // std::exchange clears gif_ before closing, so a failure below leaves no stale handle for the
    // destructor to close again.
    if (gif_)
        DGifCloseFile(std::exchange(gif_, nullptr), nullptr);
    if (!device_->seek(0))
        return fail(reason, device_->errorString());
    QString why;
    GifHandle gif = openGif(*device_, &why);
    if (!gif)
        return fail(reason, why);
    gif_ = gif.release();
    // Each pass starts from a white canvas with no disposal pending, so a replay matches the first
    // play.
    canvas_.fill(kWhite);
    lastRect_ = {};
    lastDisposal_ = 0;
    underLast_ = {};
    return true;
}

void GifAnimation::rewind()
{
    if (failure_.isEmpty())
        reopen(nullptr);
}

bool GifAnimation::next(QImage& frame, int& delayMs, QString* reason)
{
    if (!failure_.isEmpty())
        return failWith(reason, failure_);
    Control control;
    // plays is only a scratch target: loop blocks met while playing leave loopCount_ unchanged.
    int plays = loopCount_;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    while (true) {
        // A file cut after a whole frame, without its trailer, plays as browsers play it.
        const bool read = DGifGetRecordType(gif_, &record) != GIF_ERROR;
        // A failed read with the device at its end counts as the end of the animation, not as a
        // failure.
        if (!read && !device_->atEnd())
            return fail(reason, gifError(gif_->Error));
        if (!read || record == TERMINATE_RECORD_TYPE) {
            // Clearing reason tells the caller that the end was reached rather than a failure.
            if (reason)
                reason->clear();
            return false;
        }
        if (record == EXTENSION_RECORD_TYPE && !readExtension(gif_, control, plays))
            return fail(reason, gifError(gif_->Error));
        if (record == IMAGE_DESC_RECORD_TYPE) {
            // The previous frame's disposal is applied only now, so the frame handed out before
            // still showed that frame.
            disposeLastFrame();
            if (!drawFrame(control.disposal, control.transparentIndex, reason))
                return false;
            // QImage's implicit sharing makes this copy cheap; the next write to canvas_ detaches
            // it, so the caller's frame keeps its pixels.
            frame = canvas_;
            delayMs = control.delayMs;
            return true;
        }
    }
}

void GifAnimation::disposeLastFrame()
{
    if (lastRect_.isEmpty())
        return;
    if (lastDisposal_ == kDisposeToBackground) {
        // Disposal to background paints the last frame's rectangle white, the colour the
        // background shows as.
        for (int y = lastRect_.top(); y <= lastRect_.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(canvas_.scanLine(y));
            std::fill(row + lastRect_.left(), row + lastRect_.right() + 1, kWhite);
        }
    } else if (lastDisposal_ == kDisposeToPrevious && !underLast_.isNull()) {
        // Restore to previous copies the saved pixels back into the last frame's rectangle, row by
        // row.
        const size_t rowBytes = size_t(lastRect_.width()) * sizeof(QRgb);
        for (int y = 0; y < underLast_.height(); ++y)
            std::memcpy(canvas_.scanLine(lastRect_.top() + y) + size_t(lastRect_.left()) * sizeof(QRgb),
                        underLast_.constScanLine(y), rowBytes);
    }
    underLast_ = {};
}

bool GifAnimation::drawFrame(int disposal, int transparentIndex, QString* reason)
{
    if (DGifGetImageDesc(gif_) == GIF_ERROR)
        return fail(reason, gifError(gif_->Error));
    // desc and colors are taken before forgetSavedFrames frees giflib's saved records.
    const GifImageDesc desc = gif_->Image;
    const std::array<QRgb, 256> colors = frameColors(gif_);
    forgetSavedFrames(gif_);
    // The frame must be non-empty, and canExpandTo must accept its size given the device's
    // remaining bytes at kLzwMaxPixelsPerByte.
    if (desc.Width <= 0 || desc.Height <= 0
        || !canExpandTo(bytesLeft(*device_), kLzwMaxPixelsPerByte, desc.Width, desc.Height))
        return fail(reason, "GIF image data end before the last pixel");
    // The rectangle is clipped to the canvas, so a frame lying wholly outside leaves nothing to
    // dispose.
    lastRect_ = QRect(desc.Left, desc.Top, desc.Width, desc.Height).intersected(canvas_.rect());
    lastDisposal_ = disposal;
    // The canvas under the frame is saved before drawing, and only when its disposal will restore
    // it.
    if (disposal == kDisposeToPrevious && !lastRect_.isEmpty())
        underLast_ = canvas_.copy(lastRect_);
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif_, &codeSize, &block) == GIF_ERROR)
        return fail(reason, gifError(gif_->Error));
    // Minimum code sizes outside 1..8 are refused before the decoder sees them.
    if (codeSize < 1 || codeSize > 8)
        return fail(reason, "Invalid GIF code size");
    CanvasRows rows(canvas_, desc, colors, transparentIndex);
    GifLzwDecoder decoder(codeSize, rows);
    while (block) {
        // Once the frame is full or the end code has been seen, the remaining sub-blocks are still
        // read but not decoded, so giflib reaches the next record.
        if (!rows.complete() && !decoder.sawEnd() && !decoder.feed(block + 1, block[0]))
            return fail(reason, "Broken GIF image data");
        if (DGifGetCodeNext(gif_, &block) == GIF_ERROR)
            return fail(reason, gifError(gif_->Error));
    }
    // Data that end before the last row fail, and the canvas keeps what was drawn.
    return rows.complete() || fail(reason, "GIF image data end before the last pixel");
}
