#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

// Decodes the first page of a TIFF file through libtiff into an opaque Format_RGB32 picture
// (alpha composited over white), band by band straight into the picture: strips and tiles,
// 1 to 16 bits per sample, palette, grey, RGB, RGBA, CMYK, YCbCr and libtiff's compressions.
// What libtiff refuses, or a strip or tile it cannot read, fails; on failure `bitmap` is
// unchanged and `reason` holds libtiff's message.
bool readTiffFile(const QString& file, QImage& bitmap, QString* reason = nullptr);
// The same from a random-access device, refusing rasters above maxRasterBytes.
bool readTiff(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes);
// With a `box`, RGB, grey and palette pages are reduced while they are read, to the smallest
// power-of-two reduction that still covers the box: the full raster is never held.
bool readTiff(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes, QSize box);
