#pragma once

#include "image/io/AnimationFrames.h"

#include <QByteArray>
#include <QIODevice>

#include <jxl/decode_cxx.h>

#include <memory>

// The frames of an animated JPEG XL through libjxl, which composes them on the canvas; each
// frame's duration in the animation's ticks, and the number of loops it asks for.
class JxlAnimation : public AnimationFrames {
public:
    // The animation of the JPEG XL on `device` (at its start), or null for a still picture (with
    // `reason` empty) or a damaged file (with the reason). The file is held in memory, within what
    // maxRasterBytes allows, and the canvas is checked against it.
    static std::unique_ptr<JxlAnimation> open(QIODevice& device, qint64 maxRasterBytes, QString* reason);
    // Whether the JPEG XL on `device` is an animation; the device is left at its start.
    static bool holdsAnimation(QIODevice& device);

    QSize canvasSize() const override { return canvas_; }
    int loopCount() const override { return timing_.loops; }
    bool next(QImage& frame, int& delayMs, QString* reason) override;
    void rewind() override;

private:
    struct Timing {
        quint32 ticksPerSecondNumerator = 1;
        quint32 ticksPerSecondDenominator = 1;
        int loops = 0;
    };

    JxlAnimation(QByteArray bytes, JxlDecoderPtr decoder, QSize canvas, Timing timing, qint64 maxRasterBytes);
    int millisecondsOf(quint32 ticks) const;

    const QByteArray bytes_; // the decoder reads from these
    JxlDecoderPtr decoder_;
    const QSize canvas_;
    const Timing timing_;
    const qint64 maxRasterBytes_;
    bool passEnded_ = false;
};
