/*
 * Writes and reads the main window options in a fixed order: quality and state as bytes, the
 * geometry, five panel flags, then two sizes. Each read must match its write's encoding, and both
 * stop at the first failure.
 */
#include "state/MainWindowOptions.h"

#include "records/RecordReader.h"
#include "records/RecordWriter.h"
#include "shapes/RecordFields.h"

bool MainWindowOptions::write(RecordWriter& QFileStream) const
{
    // State goes out as one byte, matching WindowState's quint8 base.
    return QFileStream.writeUInt8(JPGQuality) && QFileStream.writeUInt8(State) && writeSizedRect(QFileStream, Geometry)
        && QFileStream.writeBool(ShapePropVisible) && QFileStream.writeBool(FilePanelVisible)
        && QFileStream.writeBool(ImageVisible) && QFileStream.writeBool(NavigationBarVisible)
        && QFileStream.writeBool(StatusBarVisible) && QFileStream.writeInt32(FilePanelHeight)
        && QFileStream.writeInt32(FolderTreeWidth);
}

bool MainWindowOptions::read(RecordReader& QFileStream)
{
    return QFileStream.readUInt8(JPGQuality) && readEnum(QFileStream, State, Maximized)
        && readSizedRect(QFileStream, Geometry) && QFileStream.readBool(ShapePropVisible)
        && QFileStream.readBool(FilePanelVisible) && QFileStream.readBool(ImageVisible)
        && QFileStream.readBool(NavigationBarVisible) && QFileStream.readBool(StatusBarVisible)
        && QFileStream.readInt32(FilePanelHeight) && QFileStream.readInt32(FolderTreeWidth);
}
