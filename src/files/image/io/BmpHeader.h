#pragma once

#include <QIODevice>
#include <QList>
#include <QPoint>
#include <QRgb>
#include <QString>

#include <array>

// What a BMP file's headers say about its pixels: the Windows info header in every version
// (40, 52, 56, 108, 124 bytes or longer), the OS/2 headers (12 bytes, and 16 to 64 bytes),
// bit-field masks and the palette. Reading leaves the device at the first pixel byte.
struct BmpHeader {
    enum Compression : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, Jpeg = 4, Png = 5, AlphaBitFields = 6 };
    enum Channel { Red, Green, Blue, Alpha };

    qint64 width = 0;
    qint64 height = 0;
    bool topDown = false;
    int bitCount = 0;
    quint32 compression = Rgb;
    // For 16 and 32 bits: where each channel lies in a pixel; an alpha mask of 0 means opaque.
    std::array<quint32, 4> masks{};
    // For up to 8 bits: at most 2^bitCount colours; indices past its end are black.
    QList<QRgb> palette;
    qint64 pixelOffset = 0;
    // As the info header stores them: 0 (or less) where the file names no resolution.
    QPoint dotsPerMeter;

    qint64 rowBytes() const { return (width * bitCount + 31) / 32 * 4; }
    bool isRunLength() const { return compression == Rle8 || compression == Rle4; }

    // False with the reason when the file is not a BMP, is broken or uses an unsupported variant.
    static bool read(QIODevice& device, BmpHeader& header, QString* reason);
};
