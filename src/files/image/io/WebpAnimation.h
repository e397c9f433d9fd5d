#pragma once

#include "image/io/AnimationFrames.h"

#include <QByteArray>
#include <QIODevice>

#include <memory>

struct WebPAnimDecoder;

// The frames of an animated WebP through libwebp's animation decoder, which keeps the canvas and
// composes each frame on it; the delays come from the frames' timestamps.
class WebpAnimation : public AnimationFrames {
public:
    // The animation of the WebP on `device` (at its start), or null for a still picture (with
    // `reason` empty) or a damaged file (with the reason). The file is held in memory, within
    // what maxRasterBytes allows, and the canvas is checked against it.
    static std::unique_ptr<WebpAnimation> open(QIODevice& device, qint64 maxRasterBytes, QString* reason);
    // Whether the WebP on `device` has more than one frame; the device is left at its start.
    static bool holdsAnimation(QIODevice& device);

    ~WebpAnimation() override;

    QSize canvasSize() const override { return canvas_; }
    int loopCount() const override { return loopCount_; }
    bool next(QImage& frame, int& delayMs, QString* reason) override;
    void rewind() override;

private:
    WebpAnimation(QByteArray bytes, WebPAnimDecoder* decoder, QSize canvas, int loopCount, qint64 maxRasterBytes);

    const QByteArray bytes_; // the decoder reads from these
    WebPAnimDecoder* decoder_;
    const QSize canvas_;
    const int loopCount_;
    const qint64 maxRasterBytes_;
    int lastTimestamp_ = 0;
};
