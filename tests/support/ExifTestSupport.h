#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A TIFF structure holding one directory whose entries are (tag, type, count, 4-byte value
// field); a single number narrower than the field (BYTE, SHORT and their signed forms) sits in its
// first bytes.
struct TiffEntry {
    quint16 tag;
    quint16 type;
    quint32 count;
    quint32 value;
};
QByteArray tiffStructure(bool littleEndian, const QList<TiffEntry>& entries);
// The TIFF structure of an Exif block recording only `orientation` (as a SHORT).
QByteArray orientationExif(bool littleEndian, quint16 orientation);
// `jpeg` with an APP1 segment "Exif\0\0" + `exif` placed after its leading APP0 segment.
QByteArray withExifSegment(const QByteArray& jpeg, const QByteArray& exif);

// The stored picture a camera writes for `orientation` when it means `upright`.
QImage storedFor(const QImage& upright, int orientation);
// Six 16 x 16 blocks of far-apart colours (48 x 32): any turn or mirror moves a colour.
QImage colourBlocks();
// Largest channel difference away from the block edges, where JPEG chroma smears; INT_MAX if the
// sizes differ.
int interiorDifference(const QImage& a, const QImage& b);
