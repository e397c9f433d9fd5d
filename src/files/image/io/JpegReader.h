#pragma once

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

class CancelToken;

// Decodes a JPEG read through `device` into an opaque Format_RGB32 picture; grey, CMYK (plain or
// Adobe-inverted) and progressive files included. With a non-empty `box` the picture is decoded
// reduced, at the smallest of libjpeg's 1/8 .. 8/8 scales that still covers the picture fitted
// into the box (the caller scales down from there). Refused before any pixel memory is taken:
// a file too short for the blocks its header declares (each block costs at least one bit), and
// a picture or coefficient buffer above maxRasterBytes. Data that end early fail. A cancelled
// token stops the decode within a few rows. On failure returns false, leaves `bitmap` unchanged
// and gives libjpeg's message as `reason`.
bool readJpeg(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes, QSize box = {},
              const CancelToken* cancel = nullptr);
// The same for a whole JPEG file in memory, at full size.
bool readJpegData(const uchar* data, qint64 size, QImage& bitmap, QString* reason, qint64 maxRasterBytes);

// The picture size a JPEG read through `device` declares in its header; empty when the header
// cannot be read. Nothing is decoded.
QSize readJpegSize(QIODevice& device);
