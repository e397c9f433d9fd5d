/*
 * Converts the palette record to and from bytes, a signature byte followed by the raw colour
 * table, and reads or sets entries of three bytes in red, green, blue order.
 */
#include "image/pcx/TPCXPalette.h"

#include <algorithm>

TPCXPalette TPCXPalette::fromBytes(const uchar* bytes)
{
    TPCXPalette palette;
    palette.fSignature = bytes[0];
    std::copy_n(bytes + 1, palette.fPalette.size(), palette.fPalette.begin());
    return palette;
}

void TPCXPalette::toBytes(uchar* bytes) const
{
    bytes[0] = fSignature;
    std::copy(fPalette.begin(), fPalette.end(), bytes + 1);
}

QRgb TPCXPalette::color(int index) const
{
    // Entry i starts at byte 3*i of the table, so entry 2 starts at byte 6.
    const quint8* entry = fPalette.data() + 3 * index;
    return qRgb(entry[0], entry[1], entry[2]);
}

void TPCXPalette::setColor(int index, QRgb color)
{
    quint8* entry = fPalette.data() + 3 * index;
    entry[0] = quint8(qRed(color));
    entry[1] = quint8(qGreen(color));
    entry[2] = quint8(qBlue(color));
}
