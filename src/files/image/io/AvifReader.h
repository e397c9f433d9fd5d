#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

// Decodes an AVIF file (8 to 12 bits, with alpha, the first frame of a sequence) through libavif
// into an opaque Format_RGB32 picture, alpha composited over white, turned upright as its
// rotation and mirror properties say. A picture whose code points name a PQ or HLG signal is
// tone-mapped to sRGB (HdrToneMap). The file is read from the device's position, refusing files
// and rasters above what maxRasterBytes allows before decoding; on failure `bitmap` is unchanged
// and `reason` says why.
bool readAvif(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes);
