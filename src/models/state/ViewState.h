#pragma once

class RecordReader;
class RecordWriter;

// How the picture is shown: fitted into the window or at a scale of the scale list.
struct ViewState {
    // The scale list of the navigation bar: 10..100 by 10, then 200..1000 by 100.
    static int scalePercent(int index);
    static constexpr int ScaleCount = 19;
    static constexpr int FullScaleIndex = 9;

    bool Fit = true;
    int ScaleIndex = FullScaleIndex;
    // The scale shown before the last change; a change keeps the scroll position proportional.
    int PreviousScale = 100;
    // A scale was chosen since the picture was replaced.
    bool IsScale = false;
    // The picture being loaded was asked for with "Open Image...", which shows it fitted.
    bool IsOpenFile = false;

    // Fit and scale index, as the settings file keeps them with the picture.
    bool write(RecordWriter& QFileStream) const;
    bool read(RecordReader& QFileStream);
};
