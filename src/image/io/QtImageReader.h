#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>

// Decodes with Qt's reader for exactly `format` (no guessing from content, so a misnamed file
// fails) into an opaque Format_RGB32 picture. On failure `bitmap` is unchanged.
bool readWithQt(QIODevice& device, const QByteArray& format, QImage& bitmap);
bool readFileWithQt(const QString& file, const QByteArray& format, QImage& bitmap);
