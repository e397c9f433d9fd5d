#pragma once

#include "image/source/LoadedPicture.h"
#include "image/source/PictureRequest.h"

#include <QImage>
#include <QString>

// The one way to get pixels from a picture file. The file's first bytes pick the reader, its name
// only where they cannot (see detectPictureFormat); a name with an extension no reader knows
// fails without opening the file. Every answer is upright as its EXIF
// orientation says and carries the file's metadata; every reader checks the size the file
// declares against imageAllocationLimit() before it allocates. Safe to call on any thread;
// never throws.
LoadedPicture loadPicture(const PictureRequest& request);

// Whether the file's extension names a format the picture source reads (the browser lists these).
bool isPictureFile(const QString& file);

// The whole picture of `file` into `bitmap`; on failure false, `bitmap` unchanged and the
// reason in `reason`.
bool LoadBitmap(const QString& file, QImage& bitmap, QString* reason = nullptr);
