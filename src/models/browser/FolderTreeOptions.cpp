/*
 * Gives the folder tree's default font, and writes and reads its options as a fixed sequence of
 * record fields. read must take the fields in the same order that write puts them.
 */
#include "browser/FolderTreeOptions.h"

#include "records/RecordEncodings.h"
#include "records/RecordReader.h"
#include "records/RecordWriter.h"

ShapeFont FolderTreeOptions::startFont()
{
    ShapeFont font;
    font.Name = QStringLiteral("Tahoma");
    font.SetSize(8);
    return font;
}

bool FolderTreeOptions::write(RecordWriter& QFileStream) const
{
    return QFileStream.writeUInt32(Color) && WriteQFont(QFileStream, Font) && QFileStream.writeInt32(Indent)
        && QFileStream.writeBool(ShowButtons) && QFileStream.writeBool(ShowLines);
}

bool FolderTreeOptions::read(RecordReader& QFileStream)
{
    qint32 indent = 0;
    // An indent outside 5 to 100 fails the read and keeps the old Indent, though Color and Font
    // may already have been replaced.
    if (!QFileStream.readUInt32(Color) || !ReadQFont(QFileStream, Font) || !QFileStream.readInt32(indent)
        || indent < MinIndent || indent > MaxIndent)
        return false;
    Indent = indent;
    return QFileStream.readBool(ShowButtons) && QFileStream.readBool(ShowLines);
}
