#pragma once

#include <QRect>
#include <QString>

class RecordReader;
class RecordWriter;

// The tooltip window as the user left it: shown or not, where, and the text it shows.
struct TooltipState {
    bool Visible = false;
    QRect Geometry{0, 0, 265, 97};
    // Lines joined by line feeds, as the window shows them.
    QString Text;

    // Visibility comes first in the settings file, geometry and text later.
    bool writeVisible(RecordWriter& QFileStream) const;
    bool readVisible(RecordReader& QFileStream);
    bool write(RecordWriter& QFileStream) const;
    bool read(RecordReader& QFileStream);
};
