#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

// Decodes a JPEG XL file (lossy or lossless, 8 or more bits, with straight or premultiplied
// alpha, the first frame of an animation) through libjxl into an opaque Format_RGB32 picture,
// alpha composited over white and turned upright as the file's orientation says. A PQ or HLG
// picture is tone-mapped to sRGB (HdrToneMap); a CMYK one is converted through its profile. The file is read from the
// device's position, refusing files and rasters above what maxRasterBytes allows before decoding; on failure `bitmap`
// is unchanged and `reason` says why.
bool readJxl(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes);

// Whether the bytes start as a JPEG XL codestream or container does.
bool isJxl(const uchar* data, qint64 size);
