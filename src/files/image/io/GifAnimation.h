#pragma once

#include "image/io/AnimationFrames.h"

#include <QIODevice>
#include <QRect>

#include <memory>

struct GifFileType;

// The frames of an animated GIF composed on its logical screen as browsers do: each frame's
// disposal (keep, clear to the background, back to the canvas before it), its transparent
// colour, its delay (0 or 1 centisecond plays as 100 ms) and the "NETSCAPE2.0" loop count.
// The background shows as white, like transparent pixels. Decoded from the device as it plays.
class GifAnimation : public AnimationFrames {
public:
    // The animation of the GIF on `device` (at its start), or null for a GIF of one frame (with
    // `reason` empty) or a damaged one (with the reason). The logical screen is checked against
    // maxRasterBytes.
    static std::unique_ptr<GifAnimation> open(std::unique_ptr<QIODevice> device, qint64 maxRasterBytes,
                                              QString* reason);
    // Whether the GIF on `device` has more than one frame; the device is left at its start.
    static bool holdsAnimation(QIODevice& device);

    ~GifAnimation() override;

    QSize canvasSize() const override { return canvas_.size(); }
    int loopCount() const override { return loopCount_; }
    bool next(QImage& frame, int& delayMs, QString* reason) override;
    void rewind() override;

private:
    GifAnimation(std::unique_ptr<QIODevice> device, QImage canvas, int loopCount);
    bool reopen(QString* reason);
    bool fail(QString* reason, const QString& text);
    void disposeLastFrame();
    bool drawFrame(int disposal, int transparentIndex, QString* reason);

    std::unique_ptr<QIODevice> device_;
    GifFileType* gif_ = nullptr;
    QImage canvas_;
    const int loopCount_;
    // Why decoding stopped for good; empty while it goes on.
    QString failure_;
    // The last frame's place and disposal, applied before the next frame is drawn.
    QRect lastRect_;
    int lastDisposal_ = 0;
    // The canvas under the last frame, kept only when its disposal asks for it.
    QImage underLast_;
};
