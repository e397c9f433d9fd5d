#pragma once

#include <QRect>
#include <QRgb>
#include <QString>

#include <vector>

// Animated GIFs written byte for byte as a test wants them, through giflib.

struct GifFrameSpec {
    QRect rect;
    std::vector<unsigned char> indices; // rect.width() * rect.height(), row by row
    int disposal = 0;
    int transparentIndex = -1;
    int delayCentiseconds = 0;
};

// The palette of every fixture: red, green, blue, black.
inline constexpr QRgb kFixtureColors[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000};

// Writes a GIF of `screenWidth` x `screenHeight` with the frames; `repetitions` goes into a
// "NETSCAPE2.0" block, none when negative. False when it cannot be written.
bool writeAnimatedGif(const QString& path, int screenWidth, int screenHeight, int repetitions,
                      const std::vector<GifFrameSpec>& frames);

// A frame filling `rect` with one palette colour.
GifFrameSpec solidFrame(QRect rect, unsigned char index, int delayCentiseconds, int disposal = 0);

// Three frames of 6 x 4 in red, green and blue with delays of 30, 70 and 20 centiseconds.
bool writeThreeColorGif(const QString& path, int repetitions);
