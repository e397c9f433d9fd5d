#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

// Decodes the first frame of a GIF file into an opaque Format_RGB32 picture of the frame's own
// size, transparent pixels white. Frame data that end before the last pixel fail. On failure
// `bitmap` is unchanged and `reason` says why.
bool readGifFile(const QString& file, QImage& bitmap, QString* reason = nullptr);
// The same from a device at the file's start, refusing rasters above maxRasterBytes.
bool readGif(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes);
