#pragma once

#include <QString>
#include <QStringList>

class RecordReader;
class RecordWriter;

// The slide manager's list: file names inside one folder, in slide order, and the slide list
// file it is bound to. The slide show and the animated GIF use it whenever it is not empty.
struct SlideList {
    // The list differs from the file last opened or saved.
    bool IsModify = false;
    QString FileName;
    QString Folder;
    QStringList Entries;

    bool isEmpty() const { return Entries.isEmpty(); }

    // Modified flag, file name, folder, entry count and entries. Reading empties the list before
    // the count and keeps the entries read before a failure.
    bool write(RecordWriter& QFileStream) const;
    bool read(RecordReader& QFileStream);
};
