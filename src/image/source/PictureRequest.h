#pragma once

#include "base/CancelToken.h"

#include <QSize>
#include <QString>

// What is wanted from a picture file: the whole picture, or the picture fitted into `box`
// (never enlarged), decoded reduced where the format allows. `box` is in upright terms, after
// the EXIF orientation. Cancelling the token stops the decode within a few rows.
struct PictureRequest {
    QString file;
    QSize box;
    CancelToken cancel;
};
