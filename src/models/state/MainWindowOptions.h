/*
 * Holds the main window options with their first-run defaults: maximized, full JPEG quality and
 * every panel shown.
 */
#pragma once

#include <QRect>
#include <QtGlobal>

class RecordReader;
class RecordWriter;

// The main window's options: JPEG quality, placement and which panels are shown.
struct MainWindowOptions {
    // quint8 as the base lets State be written and read as a single byte.
    enum WindowState : quint8 { Normal = 0, Minimized = 1, Maximized = 2 };

    // The JPEG quality kept in one byte; 100 is the default.
    quint8 JPGQuality = 100;
    WindowState State = Maximized;
    QRect Geometry{0, 0, 1000, 700};
    bool ShapePropVisible = true;
    bool FilePanelVisible = true;
    bool ImageVisible = true;
    bool NavigationBarVisible = true;
    bool StatusBarVisible = true;
    int FilePanelHeight = 137;
    int FolderTreeWidth = 193;

    bool write(RecordWriter& QFileStream) const;
    bool read(RecordReader& QFileStream);
};
