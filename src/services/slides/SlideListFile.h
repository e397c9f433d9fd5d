#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Why opening or saving a slide list stopped; each but WriteFailed is a message-table entry.
enum class SlideListError {
    None,
    InvalidFileFormat,
    FolderDoesNotExist,
    NoImagesInFolder,
    ImageFilesDoNotExist,
    WriteFailed,
};

struct SlideListResult {
    SlideListError error = SlideListError::None;
    // The system's reason for a failed write, or for a file that could not be read.
    QString reason;

    bool ok() const { return error == SlideListError::None; }
};

// A slide list file is bigger than any real list; a larger one is refused as invalid unread.
inline constexpr qint64 kMaxSlideListBytes = qint64(32) << 20;

// The lines of a slide list file: UTF-16 little-endian, the mark FF FE optional, lines ended by
// CR LF, a lone CR or a lone LF, the last end optional. False when the bytes are not UTF-16
// (an odd count, a broken surrogate pair).
bool decodeSlideLines(const QByteArray& bytes, QStringList& lines);
// The mark FF FE, then every line in UTF-16 little-endian followed by CR LF.
QByteArray encodeSlideLines(const QStringList& lines);

// Reads a slide list: at least two lines, the first an existing folder; entries whose files do
// not exist in that folder are dropped. On failure folder and entries are left as they were.
SlideListResult OpenSlideFile(const QString& file, QString& folder, QStringList& entries);
// Writes the folder and every entry, also the missing ones, in place of the file, or leaves the
// file as it was. The folder must exist and at least one entry must exist in it.
SlideListResult SaveSlideFile(const QString& file, const QString& folder, const QStringList& entries);
// "Load from Current Folder": the names of the shown folder's files (full paths, in thumbnail
// order) that still exist directly in that folder. Fails when the folder is missing, lists no
// file, or none of its files exists.
SlideListResult CollectFolderSlides(const QString& folder, const QStringList& files, QStringList& names);

// The message-table text of a failure other than WriteFailed.
QString slideListMessage(SlideListError error);
