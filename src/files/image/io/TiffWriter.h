#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>

// An 8-bit RGB TIFF of the picture (Format_RGB32) in LZW-compressed strips, each strip converted
// from the raster and compressed as it goes into the device: no converted copy of the picture and
// no encoded copy of the file is held. The device must be seekable (the header is completed
// last). `described`, when given, is a small TIFF whose first directory carries the metadata
// (EXIF and GPS directories, XMP, IPTC, the colour profile: what exiv2 writes into a one-pixel
// TIFF); it is written first, as it is, so every offset in it stays right, and the picture's own
// directory takes its metadata entries. False when a write fails.
bool writeTiff(const QImage& rgb32, QIODevice& device, const QByteArray& described = {});

// The bytes of a one-pixel TIFF of the kind writeTiff writes, for exiv2 to describe.
QByteArray onePixelTiff();
