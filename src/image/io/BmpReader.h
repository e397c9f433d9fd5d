#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes a BMP file into an opaque Format_RGB32 picture. A file shorter than its header says
// fails (the platform decoder would fill the missing rows with whatever it found). On failure
// `bitmap` is unchanged.
bool readBmpFile(const QString& file, QImage& bitmap);
// The same for the bytes of a whole BMP file held in memory.
bool readBmpData(QByteArray bytes, QImage& bitmap);
