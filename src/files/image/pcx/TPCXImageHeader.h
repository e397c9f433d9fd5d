#pragma once

#include <QtGlobal>

#include <array>

// The 128-byte PCX file header; words are little-endian.
struct TPCXImageHeader {
    struct Window {
        quint16 XMin = 0;
        quint16 YMin = 0;
        quint16 XMax = 0;
        quint16 YMax = 0;
    };

    static constexpr int Size = 128;
    static constexpr quint8 Id = 10;
    static constexpr quint8 Version = 5;

    quint8 fID = 0;
    quint8 fVersion = 0;
    quint8 fCompressed = 0;
    quint8 fBitsPerPixel = 0;
    Window fWindow;
    quint16 fHorzResolution = 0;
    quint16 fVertResolution = 0;
    std::array<quint8, 48> fColorMap{};
    quint8 fReserved = 0;
    quint8 fPlanes = 0;
    quint16 fBytesPerLine = 0;
    quint16 fPaletteInfo = 0;
    std::array<quint8, 58> fFiller{};

    // bytes must hold Size bytes.
    static TPCXImageHeader fromBytes(const uchar* bytes);
    void toBytes(uchar* bytes) const;

    // Signed, so that a window whose maximum lies before its minimum shows as negative.
    int width() const { return int(fWindow.XMax) - int(fWindow.XMin) + 1; }
    int height() const { return int(fWindow.YMax) - int(fWindow.YMin) + 1; }
    quint8 depth() const { return quint8(fPlanes * fBitsPerPixel); }
};
