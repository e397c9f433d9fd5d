#pragma once

#include <QImage>
#include <QString>

// The three pictures every path to pixels is tried with.

// A portrait photo as a phone stores it: a 37 x 23 landscape JPEG whose EXIF orientation 6 turns
// it into the upright 23 x 37 picture, red above and blue below, with the camera make "Vts".
QString writePortraitPhoto(const QString& path);
// Upright, 23 wide and 37 high (or fitted into a box, keeping that shape), red above, blue below.
bool isUprightPortrait(const QImage& image);
// A 1 KB JPEG whose header declares 64250 x 64250 pixels.
QString writeSizeBomb(const QString& path);
// Text under a picture's name.
QString writeBrokenPicture(const QString& path);
