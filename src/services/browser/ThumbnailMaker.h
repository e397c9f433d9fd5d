#pragma once

#include "cancel/CancelToken.h"

#include <QImage>
#include <QSize>
#include <QString>

class ThumbnailCache;

// The picture of one thumbnail, fitted into `box` and never enlarged, from the picture source
// (upright, decoded reduced where the format allows); a null image when the file cannot be
// read or the token is cancelled. With a cache, a valid entry is used instead of decoding, and
// a new thumbnail (or the failure, but never a cancelled decode) is recorded there.
QImage makeThumbnail(const QString& file, QSize box, const ThumbnailCache* cache, const CancelToken& cancel = {});

// Scales down to fit `box`, keeping the proportions; smaller pictures stay as they are.
QImage fitThumbnail(const QImage& image, QSize box);
