#pragma once

#include "image/io/IndexedPicture.h"

#include <QIODevice>
#include <QPoint>
#include <QSize>

#include <cstdint>

struct GifFileType;

// Writes a GIF stream block by block with giflib: the screen, then the images in order, then the
// trailer. Any failing step makes the whole file a failure.
class GifEncoder {
public:
    // A frame's graphic control extension: delay in hundredths of a second, disposal method.
    struct FrameControl {
        std::uint16_t delay = 0;
        int disposal = 0;
    };
    static constexpr int DisposeToBackground = 2;
    static constexpr int MaxSide = 65535;

    explicit GifEncoder(QIODevice& device);
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // The logical screen with `palette` as the global colour table. An animation (GIF89a) may
    // loop forever through the "NETSCAPE2.0" application extension.
    bool begin(QSize screen, const std::vector<QRgb>& palette, bool animation, bool loop);
    // One image with its top-left corner at `at` on the screen, with its own colour table unless
    // it uses the global one, and a graphic control extension when given.
    bool addImage(const IndexedPicture& picture, bool ownPalette, const FrameControl* control, QPoint at = {});
    // Writes the trailer; true when every step succeeded.
    bool finish();

private:
    bool putLoopExtension();
    bool putControl(const FrameControl& control);

    QIODevice& device_;
    GifFileType* gif_ = nullptr;
    bool ok_ = false;
};
