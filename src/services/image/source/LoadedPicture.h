#pragma once

#include "image/common/PictureFormat.h"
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
    // The format the file's content is in, whatever its name says.
    PictureFormat format = PictureFormat::Unknown;
    // A camera's preview stands in for the picture; `note` says why when the whole was asked for.
    bool standIn = false;
    QString note;
    // The whole picture's upright size when `image` is reduced from it, if the request asked.
    QSize fullSize;
    // The file holds more frames than the first, which `image` is.
    bool animated = false;

    bool ok() const { return !image.isNull(); }
};
