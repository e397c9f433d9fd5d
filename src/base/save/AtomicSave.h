#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

// Replaces the target with what was written to the save file, or leaves the target exactly as
// it was. commit() alone does not notice a failed flush of its buffer (a full disk, a size
// limit), so the buffer is flushed and checked first. An AtomicSaveFile's stand-in then takes its
// target's name. On failure `reason`, when given, holds the
// system's report of what went wrong.
bool commitSaveFile(QSaveFile& file, QString* reason = nullptr);

// Writes every byte to the file. The system may take a write only in part without a word (the
// file-size limit, the last blocks of a disk); the rest is then written again, so a save that
// cannot be completed fails with the system's reason instead of a short count.
bool writeAll(QIODevice& device, const char* data, qint64 size);

// Why a write to the file failed, in the system's words ("No space left on device", "File too
// large"). A buffered write the system took only in part leaves a generic text; flushing the rest
// fails at its first byte and so brings the system's reason.
QString writeFailureReason(QFileDevice& file);

// Writes the whole contents in place of the file, or leaves the file exactly as it was. A write
// the disk takes only in part counts as a failure.
bool saveFileContents(const QString& path, const QByteArray& contents);

// As above; on failure `reason` holds the system's report of what went wrong.
bool saveFileContents(const QString& path, const QByteArray& contents, QString& reason);

// A process that writes beyond its file-size limit (`ulimit -f`) is killed by SIGXFSZ unless it
// ignores the signal; ignored, the write fails with "File too large" and the save reports it.
// Called first thing in main().
void ignoreFileSizeSignal();
