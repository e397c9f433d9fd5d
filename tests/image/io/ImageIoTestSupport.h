#pragma once

#include "support/FileBytes.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Smooth gradients plus a little noise: compresses like a photograph.
QImage photoLike(int width, int height, quint32 seed = 1);
// Uncorrelated noise: compresses to almost its raw size, so a cut file loses real data.
QImage noise(int width, int height, quint32 seed = 2);

QString fixturePath(const QString& name);

// Largest difference of any colour channel between two same-sized pictures; INT_MAX if sizes differ.
int maxChannelDifference(const QImage& a, const QImage& b);
double meanChannelDifference(const QImage& a, const QImage& b);
// True when every pixel's padding byte reads as opaque.
bool isOpaqueRgb32(const QImage& image);

// Whether `got` shows the pure colour `want` (each channel 0 or 255) as a press would print it:
// duller, but with every full channel well above every empty one, and white still near white.
bool printedLike(QRgb got, QRgb want);
