/*
 * Builds, once per header, the lookup state that turns stored BMP rows into RGB32 pixels: a
 * 256-entry opaque palette, a mask, shift and maximum for each channel, and for 16-bit files a
 * table holding the colour of every possible pixel value. convert chooses a path from the bit
 * count. 32-bit rows take a direct byte path when the masks are the standard blue-green-red layout
 * with alpha absent or in the top byte; any other layout sends each pixel through maskedPixel.
 */
#include "image/io/BmpRowConverter.h"

#include "image/io/OverWhite.h"
#include "image/io/RowPixels.h"

#include <QtEndian>

#include <bit>

namespace {

constexpr QRgb kOpaque = 0xFF000000u;

// Cuts out the masked field and rescales it to 0..255 with rounding. A 5-bit field (max 31)
// holding 16 gives (16*255+15)/31 = 132. A max of 0 means the mask was empty, so the channel reads
// 0.
uint scaleChannel(quint32 pixel, quint32 mask, int shift, quint64 max)
{
    if (max == 0)
        return 0;
    const quint64 value = (pixel & mask) >> shift;
    return uint((value * 255 + max / 2) / max);
}

} // namespace

BmpRowConverter::BmpRowConverter(const BmpHeader& header)
    : m_bitCount(header.bitCount)
{
    // Palette entries the header does not supply stay opaque black, so out-of-range indices decode
    // to black instead of reading past the array.
    m_palette.fill(kOpaque);
    for (qsizetype i = 0; i < header.palette.size() && i < 256; ++i)
        m_palette[size_t(i)] = header.palette[i] | kOpaque;
    for (size_t c = 0; c < m_channels.size(); ++c) {
        const quint32 mask = header.masks[c];
        m_channels[c].mask = mask;
        // shift is the position of the lowest set bit and max is the field shifted down. Mask
        // 0x7C00 gives shift 10 and max 31.
        m_channels[c].shift = mask ? std::countr_zero(mask) : 0;
        m_channels[c].max = mask ? quint64(mask >> m_channels[c].shift) : 0;
    }
    const auto& m = header.masks;
    // The fast path needs exactly the blue, green, red byte order, with alpha either absent or the
    // top byte.
    m_plain32 = m_bitCount == 32 && m[BmpHeader::Red] == 0x00FF0000u && m[BmpHeader::Green] == 0x0000FF00u
        && m[BmpHeader::Blue] == 0x000000FFu && (m[BmpHeader::Alpha] == 0 || m[BmpHeader::Alpha] == 0xFF000000u);
    m_plain32Alpha = m_plain32 && m[BmpHeader::Alpha] != 0;
    // The table takes 65536 * 4 bytes once, and in exchange each 16-bit pixel costs a single
    // lookup in convert.
    if (m_bitCount == 16) {
        m_table16.resize(65536);
        for (quint32 pixel = 0; pixel < 65536; ++pixel)
            m_table16[pixel] = maskedPixel(pixel);
    }
}

QRgb BmpRowConverter::maskedPixel(quint32 pixel) const
{
    uint channel[4];
    for (size_t c = 0; c < 4; ++c)
        channel[c] = scaleChannel(pixel, m_channels[c].mask, m_channels[c].shift, m_channels[c].max);
    // Without an alpha mask the pixel is opaque; with one it is blended onto white.
    if (m_channels[BmpHeader::Alpha].mask == 0)
        return qRgb(int(channel[0]), int(channel[1]), int(channel[2]));
    return rgbOverWhite(channel[0], channel[1], channel[2], channel[3]);
}

void BmpRowConverter::convert(const uchar* in, QRgb* out, int width) const
{
    switch (m_bitCount) {
    case 24:
        packBgr(in, out, width);
        break;
    case 16:
        for (int x = 0; x < width; ++x, in += 2)
            out[x] = m_table16[size_t(in[0] | in[1] << 8)];
        break;
    case 32:
        convert32(in, out, width);
        break;
    default:
        convertIndexed(in, out, width);
        break;
    }
}

void BmpRowConverter::convertIndexed(const uchar* in, QRgb* out, int width) const
{
    if (m_bitCount == 8) {
        mapIndices(in, out, width, m_palette.data());
        return;
    }
    // Sub-byte indices are packed most significant first. For 4 bits, x=0 uses shift 4 and x=1
    // uses shift 0; for 1 bit, x=0 uses shift 7.
    const int perByte = 8 / m_bitCount;
    const uint low = (1u << m_bitCount) - 1;
    for (int x = 0; x < width; ++x) {
        const int shift = 8 - m_bitCount * (x % perByte + 1);
        out[x] = m_palette[(in[x / perByte] >> shift) & low];
    }
}

void BmpRowConverter::convert32(const uchar* in, QRgb* out, int width) const
{
    if (m_plain32 && !m_plain32Alpha) {
        for (int x = 0; x < width; ++x, in += 4)
            out[x] = kOpaque | QRgb(in[2]) << 16 | QRgb(in[1]) << 8 | in[0];
        return;
    }
    if (m_plain32Alpha) {
        for (int x = 0; x < width; ++x, in += 4)
            out[x] = in[3] == 255 ? kOpaque | QRgb(in[2]) << 16 | QRgb(in[1]) << 8 | in[0]
                                  : rgbOverWhite(in[2], in[1], in[0], in[3]);
        return;
    }
    // Any other mask layout goes through the general per-channel path, with the four bytes read as
    // a little-endian word.
    for (int x = 0; x < width; ++x, in += 4)
        out[x] = maskedPixel(quint32(in[0]) | quint32(in[1]) << 8 | quint32(in[2]) << 16 | quint32(in[3]) << 24);
}
