#pragma once

#include "cancel/CancelToken.h"

#include <QSize>
#include <QString>

// What is wanted from a picture file: the whole picture with the file's own colour values, or
// the picture fitted into `box` (never enlarged) for showing: decoded reduced where the format
// allows and converted from its colour profile to sRGB. `box` is in upright terms, after the
// EXIF orientation. Cancelling the token stops the decode within a few rows.
struct PictureRequest {
    QString file;
    QSize box;
    CancelToken cancel;
    // The reduced answer stands in for the whole picture until that is decoded: it keeps the
    // file's own colour values, as the whole picture does, and tells the whole one's size (a
    // second look at the header).
    bool standIn = false;
};
