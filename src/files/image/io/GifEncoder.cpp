/*
 * Wraps giflib's encoder around a QIODevice: the constructor opens a handle whose write callback
 * sends every byte to the device, begin writes the logical screen with the global colour table,
 * each addImage writes one image, and finish closes the handle, which writes the trailer. The
 * calls must come in that order. ok_ latches the first failure, so every later begin or addImage
 * returns false and finish reports false. Colour tables are owned through MapDeleter and freed on
 * every return.
 */
#include "image/io/GifEncoder.h"

#include <gif_lib.h>

#include <memory>

namespace {

// giflib's output callback: UserData is the device handed to EGifOpen, and the device's own byte
// count is returned.
int writeBytes(GifFileType* gif, const GifByteType* data, int count)
{
    return int(static_cast<QIODevice*>(gif->UserData)->write(reinterpret_cast<const char*>(data), count));
}

// Smallest bit count of at least 1 with 2^bits >= colorCount: 1 or 2 colours give 1, 5 give 3 (8
// entries), 256 give 8.
int colorResolution(size_t colorCount)
{
    int bits = 1;
    while ((size_t(1) << bits) < colorCount)
        ++bits;
    return bits;
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// The palette padded with black to the power of two a GIF colour table needs.
std::unique_ptr<ColorMapObject, MapDeleter> makeColorMap(const std::vector<QRgb>& palette)
{
    const int bits = colorResolution(palette.size());
    std::vector<GifColorType> colors(size_t(1) << bits, GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size(); ++i)
        colors[i] = GifColorType{GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                                 GifByteType(qBlue(palette[i]))};
    return std::unique_ptr<ColorMapObject, MapDeleter>(GifMakeMapObject(1 << bits, colors.data()));
}

// Each side must be 1 to MaxSide, the most a GIF's 16-bit size fields hold.
bool fitsGif(QSize size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= GifEncoder::MaxSide
        && size.height() <= GifEncoder::MaxSide;
}

} // namespace

GifEncoder::GifEncoder(QIODevice& device)
    : device_(device)
{
    // A failed open only leaves ok_ false; the error code is not kept.
    int error = 0;
    gif_ = EGifOpen(&device_, writeBytes, &error);
    ok_ = gif_ != nullptr;
}

GifEncoder::~GifEncoder()
{
    // Frees the handle when finish was never reached, for instance after a failed step.
    if (gif_) {
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
}

bool GifEncoder::begin(QSize screen, const std::vector<QRgb>& palette, bool animation, bool loop)
{
    // Checked before building the map, so the table has at most 8 bits (256 entries).
    if (!ok_ || !fitsGif(screen) || palette.empty() || palette.size() > 256)
        return ok_ = false;
    const auto map = makeColorMap(palette);
    // Only an animation is marked GIF89a, which the loop extension needs.
    if (animation)
        EGifSetGifVersion(gif_, true);
    // The screen's colour resolution is the table's bit count, with background index 0.
    ok_ = map && EGifPutScreenDesc(gif_, screen.width(), screen.height(), map->BitsPerPixel, 0, map.get()) != GIF_ERROR;
    // The loop extension must follow the screen descriptor and come before the first image.
    if (ok_ && animation && loop)
        ok_ = putLoopExtension();
    return ok_;
}

// Repeat forever: sub-block 1 holds the loop count, 0 meaning without end.
bool GifEncoder::putLoopExtension()
{
    static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoopForever[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR
        && EGifPutExtensionBlock(gif_, sizeof kApplication, kApplication) != GIF_ERROR
        && EGifPutExtensionBlock(gif_, sizeof kLoopForever, kLoopForever) != GIF_ERROR
        && EGifPutExtensionTrailer(gif_) != GIF_ERROR;
}

// Must run before the image's descriptor, since the control extension applies to the image that
// follows it. No colour is marked transparent.
bool GifEncoder::putControl(const FrameControl& control)
{
    GraphicsControlBlock block;
    block.DisposalMode = control.disposal;
    block.UserInputFlag = false;
    block.DelayTime = control.delay;
    block.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType bytes[4];
    const size_t length = EGifGCBToExtension(&block, bytes);
    return EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, int(length), bytes) != GIF_ERROR;
}

// Writes the optional control extension, then the descriptor, then the rows, non-interlaced and
// top to bottom, one line of width indices per call.
bool GifEncoder::addImage(const IndexedPicture& picture, bool ownPalette, const FrameControl* control, QPoint at)
{
    if (!ok_ || picture.isNull() || !fitsGif(QSize(picture.width, picture.height)))
        return ok_ = false;
    if (control && !putControl(*control))
        return ok_ = false;
    // Stays alive until EGifPutImageDesc has used it; when null, the image uses the global table.
    std::unique_ptr<ColorMapObject, MapDeleter> map;
    if (ownPalette && !(map = makeColorMap(picture.palette)))
        return ok_ = false;
    if (EGifPutImageDesc(gif_, at.x(), at.y(), picture.width, picture.height, false, map.get()) == GIF_ERROR)
        return ok_ = false;
    for (int y = 0; y < picture.height; ++y) {
        if (EGifPutLine(gif_, const_cast<GifPixelType*>(picture.row(y)), picture.width) == GIF_ERROR)
            return ok_ = false;
    }
    // ok_ is still true here, having been checked on entry.
    return true;
}

bool GifEncoder::finish()
{
    // A second call returns false, as gif_ was cleared by the first.
    if (!gif_)
        return false;
    int error = 0;
    const bool closed = EGifCloseFile(gif_, &error) != GIF_ERROR;
    // Cleared even on a failed close, so the destructor never closes the handle twice.
    gif_ = nullptr;
    return ok_ && closed;
}
