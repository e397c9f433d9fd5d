#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// The ICC profile a picture file carries, or empty when it has none, its carrier is damaged, or
// it is larger than any real profile. The lower-cased extension (without the dot) names the
// format: JPEG (its APP2 chunks joined in their numbered order), PNG (iCCP, inflated), TIFF (the
// first directory's profile tag), WebP (ICCP), AVIF, HEIF and JPEG XL (through their libraries,
// from files of at most `maxFileBytes`). The device is random-access and positioned at the
// file's start; every length is checked against the bytes there before it is read. Never throws.
QByteArray readEmbeddedProfile(QIODevice& device, const QString& extension, qint64 maxFileBytes);

// Whether `profile` is for RGB pixels (its header's colour space), as every saved picture has: a
// grey or CMYK file's profile does not describe the RGB raster made from it.
bool describesRgb(const QByteArray& profile);

// Profiles above this are refused wherever they are found.
inline constexpr qint64 kMaxProfileBytes = qint64(16) << 20;
