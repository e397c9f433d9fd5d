/*
 * Reads the first image of a GIF: giflib parses the records, while the pixel data go through
 * GifLzwDecoder. readFirstFrame walks the records, taking the transparent index from graphic
 * control extensions, until the first image descriptor. readFrame checks limits, allocates the
 * raster and decodes the sub-blocks into FrameRows, which maps indices to colours and places rows
 * in plain or interlaced order. The caller's image is assigned only after every pixel is decoded,
 * and GifHandle closes the giflib handle on every return.
 */
#include "image/io/GifReader.h"

#include "image/common/FailureReason.h"
#include "image/common/ImageLimits.h"
#include "image/io/GifLzwDecoder.h"

#include <QFile>

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kGraphicsControlBlockLength = 4;
constexpr int kNoTransparency = -1;
constexpr char kEndsEarly[] = "GIF image data end before the last pixel";

// A code of the GIF's LZW is at least as wide as the table it indexes: a string of n pixels needs
// a table of more than n codes, so a code of w bits gives at most 2^w pixels and a 12-bit code
// (the widest) at most 4096. That is 4096 / 12 pixels a bit, 2731 pixels a byte at most.
constexpr qint64 kLzwMaxPixelsPerByte = 2731;

int readBytes(GifFileType* gif, GifByteType* buffer, int count)
{
    auto* device = static_cast<QIODevice*>(gif->UserData);
    // A failed read is clamped to 0 bytes, so giflib sees an error as the data ending.
    return int(std::max<qint64>(0, device->read(reinterpret_cast<char*>(buffer), count)));
}

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

bool failGif(QString* reason, int error)
{
    // A generic text stands in when giflib has none for the code.
    const char* text = GifErrorString(error);
    return failWith(reason, text ? text : "GIF read error");
}

// Skips one extension; a graphic control block sets the transparent index of the next frame.
bool readExtension(GifFileType* gif, int& transparentIndex)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    // block[0] is the sub-block's length; the low bit of byte 1 flags transparency and byte 4
    // holds the index. A later control extension without the flag clears an earlier index.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= kGraphicsControlBlockLength)
        transparentIndex = (block[1] & 0x01) ? block[4] : kNoTransparency;
    // Reads the remaining sub-blocks until giflib reports none.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

std::vector<QRgb> frameColors(const GifFileType* gif, int transparentIndex)
{
    // A local table wins over the global one; with neither, every index maps to black.
    const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    // Always 256 entries, so every byte index in put stays in range.
    std::vector<QRgb> colors(256, qRgb(0, 0, 0));
    if (map) {
        for (int i = 0; i < std::min(map->ColorCount, 256); ++i)
            colors[size_t(i)] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    }
    if (transparentIndex >= 0 && transparentIndex < 256)
        colors[size_t(transparentIndex)] = qRgb(255, 255, 255);
    return colors;
}

// Writes decoded indices as colours into the frame's rows. Interlaced frames store rows in four
// passes: every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
class FrameRows : public GifLzwDecoder::Sink {
public:
    FrameRows(QImage& frame, std::vector<QRgb> colors, bool interlaced)
        : m_frame(frame)
        , m_colors(std::move(colors))
        , m_interlaced(interlaced)
    {
        m_row = reinterpret_cast<QRgb*>(m_frame.scanLine(0));
    }

    bool complete() const { return m_done; }

    void put(const uchar* indices, int count) override
    {
        const int width = m_frame.width();
        while (count > 0 && !m_done) {
            // Never past the row's end; indices that arrive after the last row are dropped.
            const int n = std::min(count, width - m_x);
            for (int i = 0; i < n; ++i)
                m_row[m_x + i] = m_colors[indices[i]];
            m_x += n;
            indices += n;
            count -= n;
            if (m_x == width)
                nextRow();
        }
    }

private:
    void nextRow()
    {
        static constexpr int starts[] = {0, 4, 2, 1};
        static constexpr int steps[] = {8, 8, 4, 2};
        m_x = 0;
        const int height = m_frame.height();
        if (!m_interlaced) {
            m_y += 1;
        } else {
            // Height 10 gives rows 0, 8 (pass 0), 4 (pass 1), 2, 6 (pass 2), then 1, 3, 5, 7, 9
            // (pass 3); reaching 11 during pass 3 ends the frame.
            m_y += steps[m_pass];
            while (m_y >= height && m_pass < 3)
                m_y = starts[++m_pass];
        }
        m_done = m_y >= height;
        if (!m_done)
            m_row = reinterpret_cast<QRgb*>(m_frame.scanLine(m_y));
    }

    QImage& m_frame;
    const std::vector<QRgb> m_colors;
    const bool m_interlaced;
    QRgb* m_row = nullptr;
    int m_x = 0;
    int m_y = 0;
    int m_pass = 0;
    bool m_done = false;
};

bool decodeFrameData(GifFileType* gif, FrameRows& rows, QString* reason)
{
    int codeSize = 0;
    GifByteType* block = nullptr;
    // Yields the LZW minimum code size and the first data sub-block, whose byte 0 is its length.
    if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR)
        return failGif(reason, gif->Error);
    if (codeSize < 1)
        return failWith(reason, "Invalid GIF code size");
    GifLzwDecoder decoder(codeSize, rows);
    // Stops at a full raster, at the end code, or when giflib returns no more sub-blocks.
    while (block && !rows.complete() && !decoder.sawEnd()) {
        if (!decoder.feed(block + 1, block[0]))
            return failWith(reason, "Broken GIF image data");
        // Once the raster is full, no further sub-block is fetched.
        if (!rows.complete() && DGifGetCodeNext(gif, &block) == GIF_ERROR)
            return failGif(reason, gif->Error);
    }
    return rows.complete() || failWith(reason, kEndsEarly);
}

// The frame's data follow its descriptor.
bool fileCanHoldFrame(GifFileType* gif)
{
    // Refuses a frame, before allocation, whose pixel count the bytes left in the device could not
    // yield even at the densest LZW rate.
    const GifImageDesc& desc = gif->Image;
    return canExpandTo(bytesLeft(*static_cast<QIODevice*>(gif->UserData)), kLzwMaxPixelsPerByte, desc.Width,
                       desc.Height);
}

// The raster has the frame's own size; its offset on the logical screen is ignored.
bool readFrame(GifFileType* gif, int transparentIndex, QImage& frame, QString* reason, qint64 maxRasterBytes)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        return failGif(reason, gif->Error);
    const GifImageDesc& desc = gif->Image;
    if (!checkRasterSize(desc.Width, desc.Height, maxRasterBytes, reason))
        return false;
    if (!fileCanHoldFrame(gif))
        return failWith(reason, kEndsEarly);
    QImage image;
    if (!allocateRaster(desc.Width, desc.Height, maxRasterBytes, image, reason))
        return false;
    FrameRows rows(image, frameColors(gif, transparentIndex), desc.Interlace);
    if (!decodeFrameData(gif, rows, reason))
        return false;
    // Reached only after a complete decode, so on failure `frame` keeps its old contents.
    frame = std::move(image);
    return true;
}

bool readFirstFrame(GifFileType* gif, QImage& frame, QString* reason, qint64 maxRasterBytes)
{
    // Carries over from the last control extension before the image.
    int transparentIndex = kNoTransparency;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    do {
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            return failGif(reason, gif->Error);
        if (record == EXTENSION_RECORD_TYPE && !readExtension(gif, transparentIndex))
            return failGif(reason, gif->Error);
        // Returns at the first image; later frames are never read.
        if (record == IMAGE_DESC_RECORD_TYPE)
            return readFrame(gif, transparentIndex, frame, reason, maxRasterBytes);
    } while (record != TERMINATE_RECORD_TYPE);
    // Reached when the terminator comes before any image.
    return failWith(reason, "GIF file has no image");
}

} // namespace

bool readGif(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes)
{
    int error = 0;
    GifHandle gif(DGifOpen(&device, readBytes, &error));
    if (!gif)
        return failGif(reason, error);
    return readFirstFrame(gif.get(), bitmap, reason, maxRasterBytes);
}

bool readGifFile(const QString& file, QImage& bitmap, QString* reason)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return failWith(reason, in.errorString());
    // Files are capped by the global image allocation limit.
    return readGif(in, bitmap, reason, imageAllocationLimit());
}
