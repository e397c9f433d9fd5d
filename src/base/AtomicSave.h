#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Replaces the target with what was written to the save file, or leaves the target exactly as
// it was. commit() alone does not notice a failed flush of its buffer (a full disk, a size
// limit), so the buffer is flushed and checked first.
bool commitSaveFile(QSaveFile& file);

// Writes the whole contents in place of the file, or leaves the file exactly as it was. A write
// the disk takes only in part counts as a failure.
bool saveFileContents(const QString& path, const QByteArray& contents);

// As above; on failure `reason` holds the system's report of what went wrong.
bool saveFileContents(const QString& path, const QByteArray& contents, QString& reason);
