#pragma once

#include <QRgb>
#include <QtGlobal>

// Tight per-row conversions into Format_RGB32 pixels, run on a row still in the cache.

// Each 8-bit index through a 256-entry table.
void mapIndices(const uchar* indices, QRgb* out, qsizetype count, const QRgb* table);

// R, G, B bytes per pixel.
void packRgb(const uchar* rgb, QRgb* out, qsizetype count);

// B, G, R bytes per pixel, as 24-bit BMP rows store them.
void packBgr(const uchar* bgr, QRgb* out, qsizetype count);

// The reverse: each pixel's B, G, R bytes, alpha dropped; exactly 3 * count bytes are written.
void unpackBgr(const QRgb* pixels, uchar* bgr, qsizetype count);

// R, G, B, A bytes per pixel (straight alpha), composited over white.
void packRgbaOverWhite(const uchar* rgba, QRgb* out, qsizetype count);
