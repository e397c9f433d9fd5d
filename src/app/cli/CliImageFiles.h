#pragma once

#include "image/meta/ImageMetadata.h"

#include <QImage>
#include <QString>
#include <QTextStream>

// The program's message followed by the underlying reason: "Invalid file format! (Unsupported
// PCX format)". Without a reason the message stands alone.
QString messageWithReason(const QString& message, const QString& reason);

// LoadBitmap; on failure "Invalid file format! (reason)" goes to err.
bool loadImageForCli(const QString& file, QImage& image, QTextStream& err);
// WriteImageFile with the metadata; on failure "Unable to save image! (reason)" goes to err.
bool saveImageForCli(const QImage& image, const QString& file, int jpgQuality, const ImageMetadata& metadata,
                     QTextStream& err);
