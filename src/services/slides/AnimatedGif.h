#pragma once

#include "slides/GifFrame.h"

#include <QIODevice>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// An animated GIF in memory: its frames in order, each quantized, and the looping flag.
class AnimatedGif {
public:
    // The longest delay a frame can hold, in hundredths of a second.
    static constexpr std::uint16_t MaxDelay = 65535;

    // A delay of that many seconds in hundredths; from 656 seconds on, the longest a GIF holds.
    static std::uint16_t delayForSeconds(int seconds);

    bool Looping = true;

    void clear() { frames_.clear(); }
    // Returns the new frame's index.
    int add(GifFrame frame);
    int count() const { return int(frames_.size()); }
    bool isEmpty() const { return frames_.empty(); }
    const GifFrame& frame(int index) const { return frames_[size_t(index)]; }
    void setDelays(std::uint16_t delay);
    // The largest frame width and the largest frame height (each 0 without frames).
    QSize largestFrameSize() const;

    // The size of the saved animation's screen: the first frame's.
    QSize canvasSize() const;

    // Told how many frames are written so far, after each one.
    using FramesWritten = std::function<void(int written)>;

    // GIF89a: a screen of canvasSize, every frame fitted into it in its own proportions and
    // centred (enlarged or reduced where its size differs), with its own palette, delay and
    // disposal, and the "NETSCAPE2.0" loop extension when looping. A save stopped through
    // SaveStopScope ends before its next frame.
    bool write(QIODevice& device, const FramesWritten& written = {}) const;
    // Writes the file atomically: a failure or a stop leaves an existing file as it was, and
    // `reason`, when given, says why.
    bool save(const QString& file, QString* reason = nullptr, const FramesWritten& written = {}) const;

private:
    std::vector<GifFrame> frames_;
};
