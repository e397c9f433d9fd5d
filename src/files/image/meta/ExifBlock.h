#pragma once

#include <QByteArray>
#include <QIODevice>

#include <optional>

// Bounded reads of the Exif data in a JPEG or TIFF file: every offset and length is checked
// against the bytes there before it is read.

// `length` bytes at `offset`, or nothing when the device does not hold them all.
std::optional<QByteArray> readBytesAt(QIODevice& device, qint64 offset, qint64 length);

// The unsigned number of `size` bytes at `at` (the caller has checked that they are there).
quint64 unsignedAt(const QByteArray& bytes, int at, int size, bool littleEndian);

// Classic TIFF and BigTIFF. An entry is tag (2), type (2), count and value (offsetSize each).
struct TiffLayout {
    bool littleEndian;
    int offsetSize;
    int directoryCountSize;
    int entrySize;
};

// The layout a TIFF header (its first 16 bytes) names; nothing for anything else.
std::optional<TiffLayout> tiffLayout(const QByteArray& header);

// The TIFF structure of the first Exif APP1 segment among a JPEG's segments before its image
// data; nothing when there is none or the segments are damaged.
std::optional<QByteArray> jpegExifBlock(QIODevice& device);
