#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

// Decodes a WebP file (lossy or lossless, still or the first frame of an animation) through
// libwebp into an opaque Format_RGB32 picture, alpha composited over white, turned upright as
// the orientation in its EXIF chunk says. The file is read from the device's position, refusing
// files and rasters above what maxRasterBytes allows before decoding; on failure `bitmap` is
// unchanged and `reason` says why.
bool readWebp(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes);
