#pragma once

#include "image/meta/ImageMetadata.h"

#include <QImage>
#include <QString>

// The picture source's answer: an upright, opaque Format_RGB32 picture with the file's metadata,
// or a null picture and the reader's reason.
struct LoadedPicture {
    QImage image;
    ImageMetadata metadata;
    QString reason;
    bool cancelled = false;

    bool ok() const { return !image.isNull(); }
};
