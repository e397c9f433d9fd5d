/*
 * Converts the header to and from its fixed 128-byte layout field by field, reading and writing
 * 16-bit words little-endian, so the bytes depend neither on the host's byte order nor on the
 * struct's padding. The offsets fill the block exactly: the colour map takes bytes 16 to 63 and
 * the filler bytes 70 to 127. fromBytes and toBytes use the same offsets, so a header read and
 * written back yields the same bytes.
 */
#include "image/pcx/TPCXImageHeader.h"

#include <QtEndian>

#include <algorithm>

TPCXImageHeader TPCXImageHeader::fromBytes(const uchar* bytes)
{
    TPCXImageHeader header;
    header.fID = bytes[0];
    header.fVersion = bytes[1];
    header.fCompressed = bytes[2];
    header.fBitsPerPixel = bytes[3];
    header.fWindow.XMin = qFromLittleEndian<quint16>(bytes + 4);
    header.fWindow.YMin = qFromLittleEndian<quint16>(bytes + 6);
    header.fWindow.XMax = qFromLittleEndian<quint16>(bytes + 8);
    header.fWindow.YMax = qFromLittleEndian<quint16>(bytes + 10);
    header.fHorzResolution = qFromLittleEndian<quint16>(bytes + 12);
    header.fVertResolution = qFromLittleEndian<quint16>(bytes + 14);
    // fColorMap and fFiller are copied raw, so their contents pass through unchanged.
    std::copy_n(bytes + 16, header.fColorMap.size(), header.fColorMap.begin());
    header.fReserved = bytes[64];
    header.fPlanes = bytes[65];
    header.fBytesPerLine = qFromLittleEndian<quint16>(bytes + 66);
    header.fPaletteInfo = qFromLittleEndian<quint16>(bytes + 68);
    std::copy_n(bytes + 70, header.fFiller.size(), header.fFiller.begin());
    return header;
}

void TPCXImageHeader::toBytes(uchar* bytes) const
{
    bytes[0] = fID;
    bytes[1] = fVersion;
    bytes[2] = fCompressed;
    bytes[3] = fBitsPerPixel;
    qToLittleEndian<quint16>(fWindow.XMin, bytes + 4);
    qToLittleEndian<quint16>(fWindow.YMin, bytes + 6);
    qToLittleEndian<quint16>(fWindow.XMax, bytes + 8);
    qToLittleEndian<quint16>(fWindow.YMax, bytes + 10);
    qToLittleEndian<quint16>(fHorzResolution, bytes + 12);
    qToLittleEndian<quint16>(fVertResolution, bytes + 14);
    std::copy(fColorMap.begin(), fColorMap.end(), bytes + 16);
    bytes[64] = fReserved;
    bytes[65] = fPlanes;
    qToLittleEndian<quint16>(fBytesPerLine, bytes + 66);
    qToLittleEndian<quint16>(fPaletteInfo, bytes + 68);
    std::copy(fFiller.begin(), fFiller.end(), bytes + 70);
}
