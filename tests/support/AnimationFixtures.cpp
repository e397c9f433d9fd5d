/*
 * Writes animated GIF fixtures through giflib's encoder into a QFile. writeAnimatedGif opens the
 * encoder with writeBytes as its output, then writes the screen with the four fixture colours, an
 * optional loop block from putLoop and each frame from putFrame before closing. solidFrame and
 * writeThreeColorGif build the frame lists the tests pass in.
 */
#include "support/AnimationFixtures.h"

#include <QFile>

#include <gif_lib.h>

#include <array>

namespace {

int writeBytes(GifFileType* gif, const GifByteType* data, int count)
{
    // giflib hands back the UserData given to EGifOpen, here the QFile, and takes the returned
    // count as the bytes written.
    return int(static_cast<QFile*>(gif->UserData)->write(reinterpret_cast<const char*>(data), count));
}

bool putLoop(GifFileType* gif, int repetitions)
{
    const GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block id 1, then the repetition count low byte first, so 300 becomes 44, 1.
    const GifByteType loop[] = {1, GifByteType(repetitions & 0xFF), GifByteType(repetitions >> 8)};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR
        && EGifPutExtensionBlock(gif, sizeof name, name) != GIF_ERROR
        && EGifPutExtensionBlock(gif, sizeof loop, loop) != GIF_ERROR && EGifPutExtensionTrailer(gif) != GIF_ERROR;
}

bool putFrame(GifFileType* gif, const GifFrameSpec& frame)
{
    // The packed byte holds disposal in bits 2 to 4 and the transparency flag in bit 0, followed
    // by the delay low byte first and the transparent index. Disposal 2 with index 3 gives 0x09,
    // and a delay of 70 gives 70, 0.
    const GifByteType control[] = {GifByteType((frame.disposal << 2) | (frame.transparentIndex >= 0 ? 1 : 0)),
                                   GifByteType(frame.delayCentiseconds & 0xFF),
                                   GifByteType(frame.delayCentiseconds >> 8),
                                   GifByteType(frame.transparentIndex >= 0 ? frame.transparentIndex : 0)};
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof control, control) == GIF_ERROR
        || EGifPutImageDesc(gif, frame.rect.x(), frame.rect.y(), frame.rect.width(), frame.rect.height(), false,
                            nullptr)
            == GIF_ERROR)
        return false;
    // EGifPutLine takes a non-const pixel pointer, so the indices are copied into a buffer it may
    // use.
    std::vector<GifPixelType> pixels(frame.indices.begin(), frame.indices.end());
    for (int y = 0; y < frame.rect.height(); ++y) {
        // Row y starts y * width into the row-by-row indices; the size_t product cannot overflow
        // int.
        if (EGifPutLine(gif, pixels.data() + size_t(y) * size_t(frame.rect.width()), frame.rect.width()) == GIF_ERROR)
            return false;
    }
    return true;
}

} // namespace

bool writeAnimatedGif(const QString& path, int screenWidth, int screenHeight, int repetitions,
                      const std::vector<GifFrameSpec>& frames)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    int error = 0;
    GifFileType* gif = EGifOpen(&file, writeBytes, &error);
    if (!gif)
        return false;
    std::array<GifColorType, 4> colors;
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = {GifByteType(qRed(kFixtureColors[i])), GifByteType(qGreen(kFixtureColors[i])),
                     GifByteType(qBlue(kFixtureColors[i]))};
    ColorMapObject* map = GifMakeMapObject(4, colors.data());
    // true selects GIF89, the version that carries extension blocks.
    EGifSetGifVersion(gif, true);
    // A colour resolution of 2 bits matches the four-entry map; the background index is 0.
    bool ok = EGifPutScreenDesc(gif, screenWidth, screenHeight, 2, 0, map) != GIF_ERROR;
    GifFreeMapObject(map);
    if (ok && repetitions >= 0)
        ok = putLoop(gif, repetitions);
    // Once any step fails ok stays false, and the short-circuit skips the remaining frames.
    for (const GifFrameSpec& frame : frames)
        ok = ok && putFrame(gif, frame);
    // The encoder is closed even after a failure, and the result needs both the close and every
    // earlier step to succeed.
    return EGifCloseFile(gif, &error) != GIF_ERROR && ok;
}

GifFrameSpec solidFrame(QRect rect, unsigned char index, int delayCentiseconds, int disposal)
{
    GifFrameSpec frame;
    frame.rect = rect;
    frame.indices.assign(size_t(rect.width()) * size_t(rect.height()), index);
    frame.delayCentiseconds = delayCentiseconds;
    frame.disposal = disposal;
    return frame;
}

bool writeThreeColorGif(const QString& path, int repetitions)
{
    const QRect all(0, 0, 6, 4);
    // Indices 0, 1 and 2 pick red, green and blue from the fixture palette, each frame covering
    // the whole 6 x 4 screen.
    return writeAnimatedGif(path, 6, 4, repetitions,
                            {solidFrame(all, 0, 30), solidFrame(all, 1, 70), solidFrame(all, 2, 20)});
}
