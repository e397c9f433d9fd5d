#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

#include <gtest/gtest.h>

#include <vector>

using Bytes = std::vector<uchar>;

// The encoding rule written plainly: runs of equal bytes cut at 63; lone bytes below 0xC0 stand alone.
Bytes encodeByTheRule(const Bytes& line);

// Hand-made PCX files, written byte by byte independently of the codec.
struct PcxHeaderSpec {
    int width = 1;
    int height = 1;
    int bitsPerPixel = 8;
    int planes = 3;
    int bytesPerLine = -1; // -1: what the width needs
    int id = 10;
    int version = 5;
    int xMin = 0;
    int yMin = 0;
};

QByteArray pcxHeader(const PcxHeaderSpec& request);
QByteArray paletteRecord(const QList<QRgb>& colors, int signature = 12);

// A picture with smooth areas, noise and every byte value, as photographs have.
QImage photoLike(int width, int height);

// The two pictures' sizes and RGB32 pixels, with the first differing pixel on failure.
::testing::AssertionResult samePixels(const QImage& actual, const QImage& expected);
