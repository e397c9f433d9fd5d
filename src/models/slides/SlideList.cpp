/*
 * Writes and reads a slide list as one flat record: flag, file name, folder, count, then each
 * entry. Both directions stop at the first failing field and return false.
 */
#include "slides/SlideList.h"

#include "records/RecordEncodings.h"
#include "records/RecordReader.h"
#include "records/RecordWriter.h"

bool SlideList::write(RecordWriter& QFileStream) const
{
    if (!QFileStream.writeBool(IsModify) || !WriteQString(QFileStream, FileName) || !WriteQString(QFileStream, Folder)
        || !QFileStream.writeInt32(static_cast<qint32>(Entries.size())))
        return false;
    for (const QString& entry : Entries)
        if (!WriteQString(QFileStream, entry))
            return false;
    return true;
}

bool SlideList::read(RecordReader& QFileStream)
{
    if (!QFileStream.readBool(IsModify) || !ReadQString(QFileStream, FileName) || !ReadQString(QFileStream, Folder))
        return false;
    // Cleared before the count is read, so a failed count leaves an empty list, not the old
    // entries.
    Entries.clear();
    qint32 count = 0;
    // Each entry takes at least its four-byte length, so a count the file cannot hold fails early.
    if (!QFileStream.readInt32(count) || count < 0 || !QFileStream.canHold(count, 4))
        return false;
    for (qint32 i = 0; i < count; ++i) {
        QString entry;
        if (!ReadQString(QFileStream, entry))
            return false;
        // Entries read before a later failure stay in the list.
        Entries.append(entry);
    }
    return true;
}
