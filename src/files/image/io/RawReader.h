#pragma once

#include "image/io/ReadOutcome.h"

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

class CancelToken;

// Reads a camera RAW file (CR2, CR3, NEF, ARW, RAF, ORF, RW2, PEF, DNG, ...) through LibRaw into an
// opaque Format_RGB32 picture, upright by the RAW's own orientation. With a `box`, the camera's
// embedded preview serves when it has the picture's shape and covers the box; otherwise the raw
// data are developed (camera white balance, sRGB, 8 bits; at half size when the box needs no
// more). A development that fails, or whose data cannot be real (far fewer bytes than the sensor's
// pixels need, or an all-black result), gives way to the preview with the reason in
// `outcome->note`; a file with neither fails with the reason. The file is read from the device's
// position within maxRasterBytes' limits; a cancelled token stops the development.
bool readRaw(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes, QSize box,
             const CancelToken* cancel, ReadOutcome* outcome = nullptr);

// The developed picture's upright size as the RAW's structure declares it, nothing developed;
// empty when LibRaw cannot open the file (of at most maxFileBytes).
QSize readRawSize(QIODevice& device, qint64 maxFileBytes);
