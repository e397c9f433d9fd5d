#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

// Decodes a PNG file through libpng into an opaque Format_RGB32 picture: libpng's transforms
// expand palette, grey and 16-bit pixels and composite alpha over white while each row is
// read straight into the picture. Data that end early or fail their checks fail; on failure
// `bitmap` is unchanged and `reason` holds libpng's message.
bool readPngFile(const QString& file, QImage& bitmap, QString* reason = nullptr);
// The same from a device at the file's start, refusing rasters above maxRasterBytes.
bool readPng(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes);
// With a `box`, a picture stored row by row (not interlaced) is reduced while it is read, to the
// smallest power-of-two reduction that still covers the box: the full raster is never held.
bool readPng(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes, QSize box);
