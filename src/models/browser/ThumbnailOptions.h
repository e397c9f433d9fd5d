#pragma once

#include "image/ColorValue.h"

#include <QString>
#include <QStringList>

#include <array>

class RecordReader;
class RecordWriter;

// The thumbnail view's look and its file-type filter, as the File View window edits them and
// the settings file keeps them.
struct ThumbnailOptions {
    enum Placement : quint8 { Up = 0, Down = 1 };
    // The eight file types of the filter, in the order of the switches.
    static const std::array<const char*, 8> Extensions;
    // Picture types read since (the camera RAW files among them): always listed, so the settings
    // file keeps no switch for them.
    static const QStringList& newerExtensions();
    static const QString StartFilter;

    bool AsButtons = false;
    Placement TitlePlacement = Down;
    int MaxWidth = 100;
    int MaxHeight = 100;
    TColor Color = clWhite;
    // Background of unselected titles and of every thumbnail (TitleColor = ThumbColor).
    TColor TitleColor = 0xF0F0F0;
    TColor FontColor = clBlack;
    TColor SelectedBackColor = clBlue;
    TColor SelectedTextColor = clYellow;
    std::array<bool, 8> ExtArr{true, true, true, true, true, true, true, true};
    // "Description|*.a;*.b"; rebuilt from ExtArr after the window is confirmed or a read.
    QString Filter = StartFilter;

    void rebuildFilter();
    // The filter's patterns in their order ("*.jpg", ...), then the newer types'.
    QStringList patterns() const;

    bool write(RecordWriter& QFileStream) const;
    bool read(RecordReader& QFileStream);
};
