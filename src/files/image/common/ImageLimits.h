#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>
#include <QtGlobal>

// Largest decoded raster any reader accepts: half of the machine's physical memory, at least
// 1 GiB. A forged header cannot demand more; a real panorama that fits is opened.
qint64 imageAllocationLimit();

bool fitsImageAllocationLimit(qint64 width, qint64 height, qint64 limitBytes = imageAllocationLimit());

// Why a picture of that size is refused, for the reason of a failed read.
QString tooLargeReason(qint64 width, qint64 height, qint64 limitBytes);

// False with the reason when a picture of that size has no pixels or exceeds the limit.
bool checkRasterSize(qint64 width, qint64 height, qint64 limitBytes, QString* reason);

// Makes `raster` a Format_RGB32 picture of that size when it fits the limit and the memory can be
// had; its pixels are not initialised. Otherwise false with the reason.
bool allocateRaster(qint64 width, qint64 height, qint64 limitBytes, QImage& raster, QString* reason);

// Bytes a device holds from where it stands. A device that cannot tell its length (a pipe) is
// taken to hold any amount, so its pictures are bounded by the allocation limit alone.
qint64 bytesLeft(const QIODevice& device);

// Whether `storedBytes` of data, which the codec expands at most `maxRatio` times, can give
// `rows` rows of `rowBytes` bytes each. Readers ask this before they allocate, so a small file
// that declares a huge picture is refused at once.
bool canExpandTo(qint64 storedBytes, qint64 maxRatio, qint64 rowBytes, qint64 rows);
