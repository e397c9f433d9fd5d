/*
 * Decodes the first frame of a GIF with giflib, feeding it the whole file from memory. readGifFile
 * loads the bytes into a ByteSource that readBytes serves to the library. readFirstFrame walks the
 * records, letting each extension update the transparent index, and decodes the first image
 * descriptor it meets with that index, in the row order the frame's interlacing requires.
 */
#include "image/io/GifReader.h"

#include "image/io/ImageLimits.h"

#include <QFile>

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kGraphicsControlBlockLength = 4;
constexpr int kNoTransparency = -1;

struct ByteSource {
    QByteArray data;
    qsizetype position = 0;
};

int readBytes(GifFileType* gif, GifByteType* buffer, int count)
{
    auto* source = static_cast<ByteSource*>(gif->UserData);
    // Near the end only the bytes left are returned, and 0 once all are used, so the copy never
    // runs past the data.
    const int n = int(std::min<qsizetype>(count, source->data.size() - source->position));
    std::memcpy(buffer, source->data.constData() + source->position, size_t(n));
    source->position += n;
    return n;
}

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// Skips one extension; a graphic control block sets the transparent index of the next frame.
bool readExtension(GifFileType* gif, int& transparentIndex)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    // In a graphic control block, byte 0 is the block length, bit 0 of byte 1 the transparency
    // flag and byte 4 the transparent colour index; a later block without the flag clears the
    // index.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= kGraphicsControlBlockLength)
        transparentIndex = (block[1] & 0x01) ? block[4] : kNoTransparency;
    // The remaining sub-blocks must be consumed so the next record type is read from the right
    // place.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

std::vector<QRgb> frameColors(const GifFileType* gif, int transparentIndex)
{
    const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    // Indices beyond a short colour table read as black; with no table at all every pixel is
    // black.
    std::vector<QRgb> colors(256, qRgb(0, 0, 0));
    if (map) {
        for (int i = 0; i < std::min(map->ColorCount, 256); ++i)
            colors[size_t(i)] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    }
    if (transparentIndex >= 0 && transparentIndex < 256)
        colors[size_t(transparentIndex)] = qRgb(255, 255, 255);
    return colors;
}

// Interlaced frames store rows in four passes: every 8th from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
std::vector<int> rowOrder(int height, bool interlaced)
{
    std::vector<int> order;
    order.reserve(size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    constexpr int starts[] = {0, 4, 2, 1};
    constexpr int steps[] = {8, 8, 4, 2};
    // For a height of 10 the order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = starts[pass]; y < height; y += steps[pass])
            order.push_back(y);
    }
    return order;
}

bool readFrame(GifFileType* gif, int transparentIndex, QImage& frame)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        return false;
    const GifImageDesc& desc = gif->Image;
    if (!fitsImageAllocationLimit(desc.Width, desc.Height))
        return false;
    QImage image(desc.Width, desc.Height, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    const std::vector<QRgb> colors = frameColors(gif, transparentIndex);
    std::vector<GifPixelType> indices(size_t(desc.Width));
    // Lines arrive in file order; y says which image row each one fills.
    for (int y : rowOrder(desc.Height, desc.Interlace)) {
        if (DGifGetLine(gif, indices.data(), desc.Width) == GIF_ERROR)
            return false;
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < desc.Width; ++x)
            row[x] = colors[indices[size_t(x)]];
    }
    frame = image;
    return true;
}

bool readFirstFrame(GifFileType* gif, QImage& frame)
{
    int transparentIndex = kNoTransparency;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    do {
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            return false;
        if (record == EXTENSION_RECORD_TYPE && !readExtension(gif, transparentIndex))
            return false;
        if (record == IMAGE_DESC_RECORD_TYPE)
            return readFrame(gif, transparentIndex, frame);
    } while (record != TERMINATE_RECORD_TYPE);
    // A stream that ends without any image descriptor yields no picture.
    return false;
}

} // namespace

bool readGifFile(const QString& file, QImage& bitmap)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    ByteSource source{in.readAll()};
    int error = 0;
    GifHandle gif(DGifOpen(&source, readBytes, &error));
    if (!gif)
        return false;
    return readFirstFrame(gif.get(), bitmap);
}
