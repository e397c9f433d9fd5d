#pragma once

#include <QFont>
#include <QString>

// A font as shapes store it. Height is in pixels: negative for the character height,
// positive for the cell height. Size is the same in points at 96 DPI.
struct ShapeFont {
    QString Name = QStringLiteral("Arial");
    quint32 Color = 0x000000;
    quint8 Charset = 1;
    quint8 Style = 0; // ShapeFontStyle bits
    int Height = -19;

    int Size() const;
    void SetSize(int points);
    QFont toQFont() const;
    // The font chosen in a font dialog; colour and character set stay those of base.
    static ShapeFont fromQFont(const QFont& font, const ShapeFont& base);
    friend bool operator==(const ShapeFont&, const ShapeFont&) = default;
};
