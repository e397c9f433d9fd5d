#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>

// The system keeps a file name as bytes, most often UTF-8, but an old archive may hold names in
// CP1251 or Latin-1. Qt decodes a name lossily (each bad byte becomes U+FFFD), so such a file could
// be neither found nor told apart from its neighbours. Here each byte that is not part of valid
// UTF-8 is kept in the name as the lone surrogate U+DC80..U+DCFF, and turned back into the same
// byte on the way to the system: every name survives the trip unchanged.

// The name or path the system gave, as the program keeps it.
QString decodeFileName(QByteArrayView bytes);

// The bytes the system knows the name or path by.
QByteArray encodeFileName(QStringView name);

// Whether the name holds a byte that is not valid UTF-8, which Qt's own file calls cannot name.
bool hasUndecodableBytes(QStringView name);

// The name for people to read: valid text stays as it is, and the undecodable bytes are read as
// the Windows code page they most likely come from (Cyrillic CP1251 for names that are mostly
// such bytes, else Western 1252).
QString readableFileName(QStringView name);

// The program's arguments after the program name, each decoded as a file name would be.
QStringList decodedArguments(int argc, char** argv);

// The names of every entry of the folder (files, folders, links, others; not "." and ".."), in the
// system's order, where Qt's own listing leaves out the names it cannot decode. Empty when the
// folder cannot be read.
QStringList folderEntryNames(const QString& folder);

// Opens the file through its bytes; false with `reason` set in the system's words when it cannot
// be opened. `mode` is a QIODevice mode: reading, or writing over the file.
bool openNamedFile(QFile& file, const QString& path, QIODevice::OpenMode mode, QString* reason = nullptr);

// What the path names, links followed.
enum class PathKind { Missing, File, Folder };
PathKind pathKind(const QString& path);

// The size and the time of the last change of what the path names, links followed.
struct PathStatus {
    PathKind kind = PathKind::Missing;
    qint64 size = 0;
    qint64 modifiedSeconds = 0; // since the epoch
};
PathStatus pathStatus(const QString& path);
