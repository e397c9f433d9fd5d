#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>

// An 8-bit RGB PNG of the picture (Format_RGB32), its rows handed to libpng straight from the
// raster as they are compressed: no converted copy of the picture and no encoded copy of the file
// is held. `ancillary` holds whole chunks (length, type, data, CRC: the metadata and the colour
// profile, see ancillaryPngChunks) written before the pixel data. False when a write fails.
bool writePng(const QImage& rgb32, QIODevice& device, const QByteArray& ancillary = {});

// The ancillary chunks of a whole PNG file, in their order, with the ones writePng writes itself
// (and the critical ones) left out; empty for anything that is not a PNG file.
QByteArray ancillaryPngChunks(const QByteArray& png);
