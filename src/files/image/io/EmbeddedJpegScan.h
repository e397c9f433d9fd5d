#pragma once

#include <QByteArray>
#include <QImage>

// The largest JPEG picture found whole inside `file`'s bytes: how a camera's preview is reached
// in a RAW file whose structure its decoder cannot read (a cut CR3 keeps its preview box, a
// truncated ARW its thumbnail). Only pictures within maxRasterBytes are decoded; null when none
// decodes.
QImage largestEmbeddedJpeg(const QByteArray& file, qint64 maxRasterBytes);
