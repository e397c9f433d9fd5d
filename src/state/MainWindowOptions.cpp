/*
 * Writes and reads the main window's options as a fixed sequence of fields, so read must take them
 * in exactly the order write puts them. Each chain stops at the first failed field and returns
 * false, leaving later fields as they were.
 */
#include "state/MainWindowOptions.h"

#include "records/RecordReader.h"
#include "records/RecordWriter.h"
#include "shapes/RecordFields.h"

bool MainWindowOptions::write(RecordWriter& QFileStream) const
{
    return QFileStream.writeUInt8(JPGQuality) && QFileStream.writeUInt8(State)
        && QFileStream.writeInt32(Geometry.left()) && QFileStream.writeInt32(Geometry.top())
        && QFileStream.writeInt32(Geometry.width()) && QFileStream.writeInt32(Geometry.height())
        && QFileStream.writeBool(ShapePropVisible) && QFileStream.writeBool(FilePanelVisible)
        && QFileStream.writeBool(ImageVisible) && QFileStream.writeBool(NavigationBarVisible)
        && QFileStream.writeBool(StatusBarVisible) && QFileStream.writeInt32(FilePanelHeight)
        && QFileStream.writeInt32(FolderTreeWidth);
}

bool MainWindowOptions::read(RecordReader& QFileStream)
{
    qint32 left = 0, top = 0, width = 0, height = 0;
    if (!QFileStream.readUInt8(JPGQuality) || !readEnum(QFileStream, State, Maximized) || !QFileStream.readInt32(left)
        || !QFileStream.readInt32(top) || !QFileStream.readInt32(width) || !QFileStream.readInt32(height))
        return false;
    // Geometry is set only once all four numbers are read; for example, 10, 20, 800, 600 gives an
    // 800×600 rectangle at (10, 20).
    Geometry = QRect(left, top, width, height);
    return QFileStream.readBool(ShapePropVisible) && QFileStream.readBool(FilePanelVisible)
        && QFileStream.readBool(ImageVisible) && QFileStream.readBool(NavigationBarVisible)
        && QFileStream.readBool(StatusBarVisible) && QFileStream.readInt32(FilePanelHeight)
        && QFileStream.readInt32(FolderTreeWidth);
}
