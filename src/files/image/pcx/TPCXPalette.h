#pragma once

#include <QRgb>
#include <QtGlobal>

#include <array>

// The 769-byte record that ends a one-plane PCX file: a signature, then 256 red, green, blue triples.
struct TPCXPalette {
    static constexpr int Size = 769;
    static constexpr quint8 Signature = 12;

    quint8 fSignature = Signature;
    std::array<quint8, 768> fPalette{};

    // bytes must hold Size bytes.
    static TPCXPalette fromBytes(const uchar* bytes);
    void toBytes(uchar* bytes) const;

    QRgb color(int index) const;
    void setColor(int index, QRgb color);
};
