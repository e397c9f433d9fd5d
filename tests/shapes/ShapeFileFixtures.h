/*
 * Helpers shared by the shapes tests. They read hex fixtures from the test data directory,
 * serialise a shape list in memory, and build checkerboard images and a list with one shape of
 * every kind. They also compare fonts and shapes field by field with gtest expectations, so every
 * mismatching field is reported, not only the first.
 */
#pragma once

#include "records/RecordWriter.h"
#include "shapes/ShapesFile.h"
#include "shapes/TQPicture.h"
#include "shapes/TQShapeList.h"
#include "shapes/TQText.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

// Bytes of a hex fixture in tests/data/shapes: pairs of hex digits, '#' to the end of a line.
inline QByteArray hexFixture(const QString& name)
{
    QFile file(QStringLiteral(VISTREL_TEST_DATA "/shapes/") + name);
    // A missing file gives an empty array, so a test comparing against it fails instead of
    // crashing.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QByteArray hex;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        hex += line.section(QLatin1Char('#'), 0, 0).remove(QRegularExpression(QStringLiteral("\\s"))).toLatin1();
    return QByteArray::fromHex(hex);
}

inline QByteArray shapesBytes(const TQShapeList& shapes)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    RecordWriter writer(buffer);
    // A failure is recorded as a test failure, and the bytes written so far are still returned.
    EXPECT_TRUE(WriteQShapes(writer, shapes));
    return bytes;
}

inline QImage checkerImage(int width, int height, QRgb first, QRgb second)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Colours alternate by the parity of x + y, so (0,0) gets first and a 1 x 1 image uses only
    // first.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x + y) % 2 == 0 ? first : second);
    }
    return image;
}

// One shape of every kind with fields away from their defaults: a textured rectangle turned
// about a centre that is not its middle, a text in a balloon, a transparent picture.
inline void buildRichList(TQShapeList& shapes)
{
    // Kinds are created in enum order, so shapes.at(kind) is the shape of that kind; the indexing
    // and static casts below rely on it.
    for (int kind = 0; kind < QShapeTypeCount; ++kind)
        shapes.CreateQShape(10 + kind, 20 + kind, TQShapeType(kind), 1.0f);
    for (int i = 0; i < shapes.count(); ++i) {
        TQShape& shape = shapes.at(i);
        // Pen styles cycle through 6 values and brush styles through 8, and every third shape is
        // selected, so neighbouring shapes differ.
        shape.QPen = ShapePen{0x123456u + quint32(i), 2 + i, ShapePenStyle(i % 6)};
        shape.QBrush = ShapeBrush{0x00ABCDEFu - quint32(i), ShapeBrushStyle(i % 8)};
        shape.QFocused = i % 3 == 0;
    }
    TQShape& rectangle = shapes.at(qsRectangle);
    rectangle.QIsTexture = true;
    rectangle.BBitmap = ShapeBitmap(checkerImage(3, 2, 0xFF102030, 0xFFF0E0D0));
    rectangle.QAngle = 0.5f;
    rectangle.QIsCenter = false;
    rectangle.QCenter = QPoint(7, -9);
    rectangle.QHandleFont.Style = fsItalic | fsStrikeOut;
    auto& text = static_cast<TQText&>(shapes.at(qsText));
    // An empty line and a character needing a surrogate pair exercise the string encoding inside
    // text shapes.
    text.Text = {QStringLiteral("first"), QString(), QStringLiteral("\u00e9\U0001F600")};
    text.QBalloon = qbRightTop;
    text.QAlignment = taRightJustify;
    text.QFont.Name = QStringLiteral("Liberation Serif");
    text.QFont.SetSize(20);
    text.QFont.Style = fsBold;
    text.QFont.Charset = 204;
    auto& picture = static_cast<TQPicture&>(shapes.at(qsPicture));
    picture.QBitmap = ShapeBitmap(checkerImage(5, 4, 0xFF00FF00, 0xFF0000FF));
    picture.QBitmap.setTransparent(true);
}

inline void expectSameFont(const ShapeFont& a, const ShapeFont& b)
{
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Color, b.Color);
    // Sizes are compared in points, not as Height.
    EXPECT_EQ(a.Size(), b.Size());
    EXPECT_EQ(a.Charset, b.Charset);
    EXPECT_EQ(a.Style, b.Style);
}

// Every stored field of the two shapes agrees.
inline void expectSameShape(const TQShape& a, const TQShape& b)
{
    SCOPED_TRACE(a.QName.toStdString());
    EXPECT_EQ(a.QName, b.QName);
    EXPECT_EQ(a.ShapeType(), b.ShapeType());
    EXPECT_EQ(a.QAngle, b.QAngle);
    EXPECT_EQ(a.QCenter, b.QCenter);
    EXPECT_EQ(a.QFocused, b.QFocused);
    EXPECT_EQ(a.QIsCenter, b.QIsCenter);
    EXPECT_EQ(a.QIsTexture, b.QIsTexture);
    EXPECT_EQ(a.QPointLen, b.QPointLen);
    EXPECT_EQ(a.QPointWidth, b.QPointWidth);
    EXPECT_EQ(a.QPointColor, b.QPointColor);
    EXPECT_EQ(a.QRectStyle, b.QRectStyle);
    EXPECT_EQ(a.QRect, b.QRect);
    EXPECT_EQ(a.QPoints, b.QPoints);
    EXPECT_EQ(a.QPen, b.QPen);
    EXPECT_EQ(a.QBrush, b.QBrush);
    EXPECT_EQ(a.BBitmap.image(), b.BBitmap.image());
    expectSameFont(a.QHandleFont, b.QHandleFont);
    // Text and picture fields are compared only when both shapes are of that kind; a kind mismatch
    // is already reported above.
    if (a.ShapeType() == qsText && b.ShapeType() == qsText) {
        const auto& ta = static_cast<const TQText&>(a);
        const auto& tb = static_cast<const TQText&>(b);
        EXPECT_EQ(ta.Text, tb.Text);
        EXPECT_EQ(ta.QBalloon, tb.QBalloon);
        EXPECT_EQ(ta.QAlignment, tb.QAlignment);
        expectSameFont(ta.QFont, tb.QFont);
    }
    if (a.ShapeType() == qsPicture && b.ShapeType() == qsPicture) {
        const auto& pa = static_cast<const TQPicture&>(a);
        const auto& pb = static_cast<const TQPicture&>(b);
        EXPECT_EQ(pa.QBitmap.image(), pb.QBitmap.image());
        EXPECT_EQ(pa.QBitmap.transparent(), pb.QBitmap.transparent());
    }
}
