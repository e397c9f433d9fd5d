#pragma once

#include "image/common/PictureFormat.h"

#include <QSize>
#include <QString>

// What a picture file says of itself without being decoded: its upright size, its format by
// content, and what the camera recorded.
struct PictureFacts {
    PictureFormat format = PictureFormat::Unknown;
    QSize size;
    int orientation = 1;
    QString profile;
    QString camera;
    QString lens;
    QString taken;
};

// The facts of `file`, from its header and metadata only; a format whose header does not give
// the size is decoded for it. On failure false and the reason in `reason`.
bool readPictureFacts(const QString& file, PictureFacts& facts, QString* reason);
