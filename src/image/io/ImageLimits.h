#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

// Largest decoded raster any reader accepts: half of the machine's physical memory, at least
// 1 GiB. A forged header cannot demand more; a real panorama that fits is opened.
qint64 imageAllocationLimit();

bool fitsImageAllocationLimit(qint64 width, qint64 height, qint64 limitBytes = imageAllocationLimit());

// Why a picture of that size is refused, for the reason of a failed read.
QString tooLargeReason(qint64 width, qint64 height, qint64 limitBytes);

// Makes `raster` a Format_RGB32 picture of that size when it fits the limit and the memory can be
// had; its pixels are not initialised. Otherwise false with the reason.
bool allocateRaster(qint64 width, qint64 height, qint64 limitBytes, QImage& raster, QString* reason);
