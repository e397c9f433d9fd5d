#pragma once

#include "image/ColorValue.h"
#include "shapes/ShapeFont.h"

class RecordReader;
class RecordWriter;

// The folder tree's look, as the Folder Tree window edits it and the settings file keeps it.
struct FolderTreeOptions {
    static constexpr int MinIndent = 5;
    static constexpr int MaxIndent = 100;

    TColor Color = clWhite;
    ShapeFont Font = startFont();
    int Indent = 19;
    bool ShowButtons = true;
    bool ShowLines = true;

    static ShapeFont startFont();
    bool write(RecordWriter& QFileStream) const;
    bool read(RecordReader& QFileStream);
};
