#pragma once

#include "image/io/AnimationFrames.h"

#include <QByteArray>
#include <QIODevice>

#include <memory>

struct avifDecoder;

// The frames of an AVIF image sequence through libavif, each a whole picture with its own
// duration. libavif of this release does not read the sequence's repetition count: sequences
// play for ever, as browsers play those that do not say.
class AvifAnimation : public AnimationFrames {
public:
    // The sequence of the AVIF on `device` (at its start), or null for a still picture (with
    // `reason` empty) or a damaged file (with the reason). The file is held in memory, within what
    // maxRasterBytes allows, and the frame size is checked against it.
    static std::unique_ptr<AvifAnimation> open(QIODevice& device, qint64 maxRasterBytes, QString* reason);
    // Whether the AVIF on `device` is a sequence of more than one frame; the device is left at
    // its start.
    static bool holdsAnimation(QIODevice& device);

    ~AvifAnimation() override;

    QSize canvasSize() const override { return canvas_; }
    int loopCount() const override { return 0; }
    bool next(QImage& frame, int& delayMs, QString* reason) override;
    void rewind() override;

private:
    AvifAnimation(QByteArray bytes, avifDecoder* decoder, qint64 maxRasterBytes);

    const QByteArray bytes_; // the decoder reads from these
    avifDecoder* decoder_;
    const QSize canvas_;
    const qint64 maxRasterBytes_;
};
