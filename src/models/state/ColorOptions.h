#pragma once

class RecordReader;
class RecordWriter;

// Whether pictures are shown through their colour profiles (Options → "Colour management").
// The settings file keeps it after every field of its fixed layout, so files written before it
// existed still load, with it on.
struct ColorOptions {
    bool Enabled = true;

    bool write(RecordWriter& QFileStream) const;
    // At the end of the file the field is absent and the default stays.
    bool read(RecordReader& QFileStream);
};
