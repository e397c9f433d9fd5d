#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class ThumbnailCache;

// The picture of one thumbnail, fitted into `box` and never enlarged; a null image when the
// file cannot be read. JPEG files are decoded reduced by libjpeg's DCT scaling, the others
// decoded and then scaled with a smooth filter. With a cache, a valid entry is used instead of
// decoding, and a new thumbnail (or the failure) is recorded there.
QImage makeThumbnail(const QString& file, QSize box, const ThumbnailCache* cache);

// Scales down to fit `box`, keeping the proportions; smaller pictures stay as they are.
QImage fitThumbnail(const QImage& image, QSize box);
