#pragma once

#include <QRgb>
#include <QtGlobal>

// Tight per-row conversions into Format_RGB32 pixels, run on a row still in the cache.

// Each 8-bit index through a 256-entry table.
void mapIndices(const uchar* indices, QRgb* out, qsizetype count, const QRgb* table);

// R, G, B bytes per pixel.
void packRgb(const uchar* rgb, QRgb* out, qsizetype count);

// R, G, B, A bytes per pixel (straight alpha), composited over white.
void packRgbaOverWhite(const uchar* rgba, QRgb* out, qsizetype count);
