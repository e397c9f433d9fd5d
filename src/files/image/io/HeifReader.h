#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

// Decodes the primary picture of a HEIF file (HEIC from phones and cameras, 8 or more bits, with
// alpha) through libheif into an opaque Format_RGB32 picture, alpha composited over white. The
// container's crop, rotation and mirror are applied, so the picture comes upright. The file is
// read from the device's position, refusing files and rasters above what maxRasterBytes allows
// before decoding; on failure `bitmap` is unchanged and `reason` says why.
bool readHeif(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes);
// With a `box`, the smallest of the file's own thumbnails that shows the whole picture and covers
// it fitted into the box is decoded instead, if there is one.
bool readHeif(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes, QSize box);
