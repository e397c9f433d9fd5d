#pragma once

#include "image/ColorValue.h"

class RecordReader;
class RecordWriter;

// What "New Image" starts from: the size and background colour last confirmed.
struct NewImageOptions {
    int Width = 600;
    int Height = 600;
    TColor BackColor = clWhite;

    bool write(RecordWriter& QFileStream) const;
    bool read(RecordReader& QFileStream);
};
