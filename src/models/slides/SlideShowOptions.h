#pragma once

class RecordReader;
class RecordWriter;

// The slide show window's choices: how a show advances and how long each slide stays.
struct SlideShowOptions {
    enum Control { Timer = 0, ArrowKeys = 1 };
    static constexpr int MinInterval = 1;
    static constexpr int MaxInterval = 3600;

    int ControlIndex = Timer;
    // Seconds per slide, also the frame delay of an animated GIF made from the slides.
    int Interval = 3;

    // The "Control" item index, then the interval.
    bool write(RecordWriter& QFileStream) const;
    bool read(RecordReader& QFileStream);
};
