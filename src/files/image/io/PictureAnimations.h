#pragma once

#include "image/common/PictureFormat.h"
#include "image/io/AnimationFrames.h"

#include <QIODevice>

#include <memory>

// The animation of a file whose content is in `format`, read from `device` at its start (the
// decoder keeps the device where it reads as it plays). Null for a still picture or a format
// that does not animate, with `reason` empty, and for a damaged file, with the reason.
std::unique_ptr<AnimationFrames> openAnimation(PictureFormat format, std::unique_ptr<QIODevice> device,
                                               qint64 maxRasterBytes, QString* reason);

// Whether the file on `device` (at its start, and left there) holds more than one frame, found
// without decoding any.
bool holdsAnimation(PictureFormat format, QIODevice& device);
