#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The frames of an animated picture, decoded one at a time as they play: the decoder keeps the
// canvas it composes on (and at most one earlier state of it), never the frames, so a long
// animation costs what a still picture of its size does.
class AnimationFrames {
public:
    virtual ~AnimationFrames() = default;

    virtual QSize canvasSize() const = 0;
    // How many times the file asks the animation to play; 0 for ever.
    virtual int loopCount() const = 0;
    // The next frame composed on the whole canvas, opaque Format_RGB32 with transparent pixels
    // over white, and how long it shows. False after the last frame of a pass with `reason`
    // empty, or on a broken frame with `reason` saying why; a broken decoder stays at its end.
    virtual bool next(QImage& frame, int& delayMs, QString* reason) = 0;
    // Back before the first frame, the canvas cleared.
    virtual void rewind() = 0;
};
