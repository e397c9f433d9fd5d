#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class RecordReader;
class RecordWriter;
class ShapeBitmap;
struct ShapeFont;

// The encodings shared by the shapes file and the settings file. Each returns false when the
// file operation, or the BMP decoding or encoding, fails; readers apply what they read at once.

// int32 count of UTF-16 code units, then the code units little-endian. A count of 0 or less
// reads as the empty string.
bool ReadQString(RecordReader& QFileStream, QString& Text);
bool WriteQString(RecordWriter& QFileStream, const QString& Text);

// int64 byte count, then a whole 24-bit BMP file; 0 for an empty bitmap. A count of 0 or less
// leaves the target as it was. The transparency flag of a ShapeBitmap is not part of it.
bool ReadQBitmap(RecordReader& QFileStream, QImage& Bitmap);
bool WriteQBitmap(RecordWriter& QFileStream, const QImage& Bitmap);
bool ReadQBitmap(RecordReader& QFileStream, ShapeBitmap& Bitmap);
bool WriteQBitmap(RecordWriter& QFileStream, const ShapeBitmap& Bitmap);

// Colour, size in points, character set, style bits, face name. An empty name read leaves
// the face as it was.
bool ReadQFont(RecordReader& QFileStream, ShapeFont& Font);
bool WriteQFont(RecordWriter& QFileStream, const ShapeFont& Font);

// int32 line count, then the lines as strings; a count the file cannot hold fails.
bool readLines(RecordReader& QFileStream, QStringList& Lines);
bool writeLines(RecordWriter& QFileStream, const QStringList& Lines);
