#pragma once

#include <QIODevice>
#include <QImage>
#include <QPoint>
#include <QString>

// Decodes a BMP file into an opaque Format_RGB32 picture (alpha composited over white), row by
// row straight into the picture. A file whose pixel data end early fails. On failure `bitmap`
// is unchanged and `reason` says why.
bool readBmpFile(const QString& file, QImage& bitmap, QString* reason = nullptr);
// The same from a device positioned at the file's start, refusing rasters above maxRasterBytes.
// The picture takes the file's resolution where it names one; dotsPerMeter, when given, receives
// the header's values as they stand, 0 included (which a QImage cannot hold).
bool readBmp(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes, QPoint* dotsPerMeter = nullptr);
