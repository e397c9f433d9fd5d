#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

// EXIF orientation: how the stored rows and columns map onto the upright picture.
// 1 is upright as stored; 2..8 mirror and turn it; any other value means "as stored".
inline constexpr int kExifUpright = 1;

// The orientation a JPEG's Exif block or a TIFF's first directory records. Every offset and
// length is checked against the bytes there before it is read: a missing tag, a damaged or
// truncated block, or a value outside 1..8 gives kExifUpright.
int readExifOrientation(QIODevice& device);
int readExifOrientation(const QString& file);

// Whether `orientation` swaps the stored width and height (the quarter turns, 5..8).
inline bool transposesPicture(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

// Turns a stored picture upright for `orientation`, in place; any value but 2..8 leaves it alone.
void orientUpright(QImage& image, int orientation);

// A picture just decoded from `file` turned as the file's EXIF orientation says; other files,
// and files whose orientation cannot be read, leave the picture as stored. Never throws.
void applyExifOrientation(const QString& file, QImage& image);
