#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <gif_lib.h>

#include <memory>
#include <vector>

// A GIF file as giflib itself reads it back.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// The whole file, or null when giflib rejects it.
inline GifFile readGif(const QString& file)
{
    int error = 0;
    GifFile gif(DGifOpenFileName(QFile::encodeName(file).constData(), &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK)
        return nullptr;
    return gif;
}

// An application extension "NETSCAPE2.0" whose data sub-block says loop count 0 (for ever).
inline bool loopsForever(const GifFileType* gif)
{
    if (gif->ImageCount == 0)
        return false;
    const SavedImage& first = gif->SavedImages[0];
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = first.ExtensionBlocks[i];
        const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11
            && QByteArray(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0")
            return data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0;
    }
    return false;
}

// Image `index` as RGB32, through its own colour table or the global one.
inline QImage decodedImage(const GifFileType* gif, int index)
{
    const SavedImage& saved = gif->SavedImages[index];
    const ColorMapObject* map = saved.ImageDesc.ColorMap ? saved.ImageDesc.ColorMap : gif->SColorMap;
    QImage image(saved.ImageDesc.Width, saved.ImageDesc.Height, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const GifColorType c = map->Colors[saved.RasterBits[y * image.width() + x]];
            image.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
        }
    }
    return image;
}

// The delay (hundredths) of every image, -1 for an image without a graphic control extension.
inline std::vector<int> frameDelays(GifFileType* gif)
{
    std::vector<int> delays;
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control;
        delays.push_back(DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK ? control.DelayTime : -1);
    }
    return delays;
}
