#pragma once

#include "image/common/PictureFormat.h"
#include "image/io/ReadOutcome.h"

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

class CancelToken;

// What a reader is asked for besides the file's bytes.
struct ReaderOptions {
    // Empty: the whole picture; else readers that can decode reduced (JPEG; PNG stored row by
    // row; RGB, grey and palette TIFF; HEIF from its own thumbnails) stop at the smallest size
    // that still covers the picture fitted into this box, as the file stores it.
    QSize box;
    qint64 maxRasterBytes = 0;
    const CancelToken* cancel = nullptr;
    // Where a reader that may give a stand-in (a RAW's preview) says so; may be null.
    ReadOutcome* outcome = nullptr;
};

// Whether a reader takes pictures of `format`.
bool hasPictureReader(PictureFormat format);

// Decodes the file's bytes from `device` (at its start) with the reader of `format`, into an
// opaque Format_RGB32 picture as stored (JPEG, TIFF: not turned upright). On failure false,
// `bitmap` unchanged, and the reader's own text as `reason`. Only the picture source calls this.
bool readPicture(PictureFormat format, QIODevice& device, const ReaderOptions& options, QImage& bitmap,
                 QString* reason);
