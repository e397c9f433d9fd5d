#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <jxl/color_encoding.h>

#include <vector>

// Pictures encoded here with the libraries themselves, for what the field tools cannot make.

// A lossless JPEG XL of 16-bit samples, `channels` of them per pixel interleaved (1 grey, 2 grey
// and alpha, 3 colour, 4 colour and alpha), in `encoding`; `premultiplied` when the colours of a
// picture with alpha are multiplied by it. Empty when libjxl refuses.
QByteArray losslessJxl(int width, int height, int channels, const std::vector<quint16>& samples,
                       const JxlColorEncoding& encoding, bool premultiplied = false);

// A lossless CMYK JPEG XL: 8-bit cyan, magenta and yellow interleaved, the black as its own plane,
// stored as JPEG XL has them (255 for no ink), with the CMYK profile `icc`.
QByteArray cmykJxl(int width, int height, const std::vector<uchar>& cmy, const std::vector<uchar>& black,
                   const QByteArray& icc);

// An AVIF of 10-bit 4:4:4 samples converted from 16-bit RGB (three per pixel, interleaved) with the
// code points given (primaries, transfer, matrix), at the finest quantizer. Empty when libavif
// has no encoder or refuses.
QByteArray cicpAvif(int width, int height, const std::vector<quint16>& rgb, int primaries, int transfer, int matrix);
