#pragma once

#include <QByteArray>
#include <QIODevice>

// The small JPEG picture a camera stores beside its photo in the Exif data of a JPEG (the second
// directory's JPEGInterchangeFormat), or nothing when there is none, it lies outside the Exif
// data, is no JPEG or is longer than maxBytes. Reads are bounded; the device is left anywhere.
QByteArray readExifPreview(QIODevice& device, qint64 maxBytes);
