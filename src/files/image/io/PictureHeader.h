#pragma once

#include "image/common/PictureFormat.h"

#include <QIODevice>
#include <QSize>

// The size of the picture the file's reader would give, read from the header and nothing more:
// JPEG and TIFF as stored (before their EXIF orientation), the formats whose readers turn their
// pictures themselves upright. Empty when the header cannot be read. The device is random-access
// and at the file's start; a few kilobytes are read (a HEIF or AVIF container's boxes, a RAW's
// structure: the file within `maxFileBytes`).
QSize readHeaderSize(PictureFormat format, QIODevice& device, qint64 maxFileBytes);
