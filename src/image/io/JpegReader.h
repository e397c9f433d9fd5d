#pragma once

#include <QImage>
#include <QString>

// Decodes a JPEG file into an opaque Format_RGB32 picture; grey, CMYK (plain or Adobe-inverted)
// and progressive files included. On failure returns false, leaves `bitmap` unchanged and gives
// libjpeg's message as `reason`.
bool readJpegFile(const QString& file, QImage& bitmap, QString* reason = nullptr);
// The same for a whole JPEG file in memory, refusing rasters above maxRasterBytes.
bool readJpegData(const uchar* data, qint64 size, QImage& bitmap, QString* reason, qint64 maxRasterBytes);

// Reduced decode for thumbnails: the smallest of the 1/8 .. 8/8 DCT scales that still covers the
// picture fitted into maxWidth x maxHeight, so the caller only ever scales down. No fitting itself.
bool LoadJpegScaled(const QString& file, QImage& bitmap, int maxWidth, int maxHeight);
