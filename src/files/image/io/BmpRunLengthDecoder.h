#pragma once

#include "image/io/BmpHeader.h"
#include "image/io/BmpRowConverter.h"
#include "image/io/ChunkReader.h"

#include <QImage>

// Decodes RLE8 and RLE4 pixel data into a raster of the header's size. Pixels that the data
// skip (end of line, delta, end of bitmap) take palette colour 0. Data that end before the
// picture is complete are a failure.
class BmpRunLengthDecoder {
public:
    BmpRunLengthDecoder(const BmpHeader& header, const BmpRowConverter& colors, QImage& raster);

    bool decode(ChunkReader& input, QString* reason);

private:
    void fillRowTo(qint64 end);
    void startRow();
    void nextRow();
    bool moveBy(qint64 dx, qint64 dy);
    void put(uint index);
    bool readAbsolute(ChunkReader& input, int count);

    const BmpHeader& m_header;
    const BmpRowConverter& m_colors;
    QImage& m_raster;
    const bool m_fourBits;
    const QRgb m_background;
    qint64 m_x = 0;
    qint64 m_y = 0;
    QRgb* m_row = nullptr;
};
