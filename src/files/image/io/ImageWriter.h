#pragma once

#include "image/meta/ImageMetadata.h"

#include <QImage>
#include <QString>

// Writes `image` to `file` in the format its lower-cased extension names: .jpg/.jpeg (quality
// `jpgQuality` 0..100, where 100 means libjpeg's default 90), .png, .gif (one frame, at most 256
// colours), .tif/.tiff (LZW), .bmp (24-bit), .pcx, .webp (lossless when `jpgQuality` is 100, else
// lossy at that quality), .avif (quality as for JPEG). Unknown extensions fail. Written through a
// temporary file, so a failed write leaves an existing file intact. `metadata` goes into formats
// exiv2 can write (JPEG, PNG, TIFF, WebP); a failure there saves the picture without it. On failure
// `reason`, when given, says why (for example "No such file or directory"). Never throws.
bool WriteImageFile(const QImage& image, const QString& file, int jpgQuality, const ImageMetadata& metadata = {},
                    QString* reason = nullptr);

// The libjpeg quality `jpgQuality` stands for.
int effectiveJpegQuality(int jpgQuality);
