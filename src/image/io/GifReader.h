#pragma once

#include <QImage>
#include <QString>

// Decodes the first frame of a GIF file at the frame's own size (the logical screen and the other
// frames are ignored); transparent pixels become white. False on any failure, `bitmap` unchanged.
bool readGifFile(const QString& file, QImage& bitmap);
