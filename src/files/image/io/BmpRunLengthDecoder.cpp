/*
 * Decodes RLE8 and RLE4 streams straight into the raster, one byte pair at a time. A nonzero count
 * repeats a value; a zero count escapes to end of line, end of bitmap, a delta jump, or a run of
 * literal indices. A cursor (m_x, m_y) counts rows in file order, and startRow maps each row to a
 * scanline, flipping bottom-up files. Every step that skips pixels fills them with palette colour
 * 0 through fillRowTo, and indices past the row's width are dropped.
 */
#include "image/io/BmpRunLengthDecoder.h"

#include "image/common/FailureReason.h"

#include <algorithm>

namespace {
constexpr uchar kEscape = 0;
constexpr uchar kEndOfLine = 0;
constexpr uchar kEndOfBitmap = 1;
constexpr uchar kDelta = 2;
} // namespace

BmpRunLengthDecoder::BmpRunLengthDecoder(const BmpHeader& header, const BmpRowConverter& colors, QImage& raster)
    : m_header(header)
    , m_colors(colors)
    , m_raster(raster)
    , m_fourBits(header.compression == BmpHeader::Rle4)
    , m_background(colors.paletteColor(0))
{
}

void BmpRunLengthDecoder::fillRowTo(qint64 end)
{
    // Clamped to the width so a delta or a long run never fills past the row.
    end = std::min(end, m_header.width);
    if (m_x < end)
        std::fill(m_row + m_x, m_row + end, m_background);
}

void BmpRunLengthDecoder::startRow()
{
    m_x = 0;
    if (m_y < m_header.height) {
        // Bottom-up files store their last scanline first, so file row 0 lands on line height-1.
        const qint64 line = m_header.topDown ? m_y : m_header.height - 1 - m_y;
        m_row = reinterpret_cast<QRgb*>(m_raster.scanLine(int(line)));
    }
}

void BmpRunLengthDecoder::nextRow()
{
    fillRowTo(m_header.width);
    ++m_y;
    startRow();
}

// False once the position has left the picture.
bool BmpRunLengthDecoder::moveBy(qint64 dx, qint64 dy)
{
    const qint64 column = m_x + dx;
    // Each row moved down is finished with the background, and the column carries over. With dx=3
    // and dy=2 from column 5, the cursor lands at column 8 two rows down, with columns 0..7 of
    // that row filled.
    for (qint64 i = 0; i < dy && m_y < m_header.height; ++i)
        nextRow();
    if (m_y >= m_header.height)
        return false;
    fillRowTo(column);
    m_x = column;
    return true;
}

void BmpRunLengthDecoder::put(uint index)
{
    // Indices beyond the width still advance the cursor but are not stored.
    if (m_x < m_header.width)
        m_row[m_x] = m_colors.paletteColor(index);
    ++m_x;
}

bool BmpRunLengthDecoder::readAbsolute(ChunkReader& input, int count)
{
    // Literal runs are padded to a 16-bit boundary. For example, 5 RLE4 indices take 3 bytes plus
    // one pad, so 4 bytes are read. data holds 256 bytes, enough for 255 indices plus the pad.
    const int bytes = m_fourBits ? (count + 1) / 2 : count;
    uchar data[256];
    if (!input.read(data, bytes + (bytes & 1)))
        return false;
    for (int i = 0; i < count; ++i)
        put(m_fourBits ? (i % 2 ? data[i / 2] & 0x0F : data[i / 2] >> 4) : data[i]);
    return true;
}

bool BmpRunLengthDecoder::decode(ChunkReader& input, QString* reason)
{
    m_y = 0;
    startRow();
    while (m_y < m_header.height) {
        uchar count = 0, value = 0;
        if (!input.getByte(count) || !input.getByte(value))
            return failWith(reason, "BMP file is truncated");
        if (count != kEscape) {
            for (int i = 0; i < count; ++i)
                put(m_fourBits ? (i % 2 ? value & 0x0F : value >> 4) : value);
            continue;
        }
        switch (value) {
        case kEndOfLine:
            nextRow();
            break;
        case kEndOfBitmap:
            // End of bitmap fills every remaining row with the background.
            while (m_y < m_header.height)
                nextRow();
            break;
        case kDelta: {
            uchar dx = 0, dy = 0;
            if (!input.getByte(dx) || !input.getByte(dy))
                return failWith(reason, "BMP file is truncated");
            // A delta that leaves the picture ends decoding as a success; moveBy has already
            // filled the rows it passed.
            if (!moveBy(dx, dy))
                return true;
            break;
        }
        default:
            if (!readAbsolute(input, value))
                return failWith(reason, "BMP file is truncated");
            break;
        }
    }
    return true;
}
