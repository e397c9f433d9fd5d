/*
 * Reads and writes points, edge rectangles and point lists as int32 fields through the record
 * stream classes; each function stops at the first field that fails.
 */
#include "shapes/RecordFields.h"

#include <limits>

bool readPoint(RecordReader& QFileStream, QPoint& point)
{
    qint32 x = 0;
    qint32 y = 0;
    // x comes first, then y, for eight bytes in all; point keeps its old value if either read
    // fails.
    if (!QFileStream.readInt32(x) || !QFileStream.readInt32(y))
        return false;
    point = QPoint(x, y);
    return true;
}

bool writePoint(RecordWriter& QFileStream, QPoint point)
{
    return QFileStream.writeInt32(point.x()) && QFileStream.writeInt32(point.y());
}

bool readEdgeRect(RecordReader& QFileStream, EdgeRect& rect)
{
    return QFileStream.readInt32(rect.Left) && QFileStream.readInt32(rect.Top) && QFileStream.readInt32(rect.Right)
        && QFileStream.readInt32(rect.Bottom);
}

bool writeEdgeRect(RecordWriter& QFileStream, const EdgeRect& rect)
{
    return QFileStream.writeInt32(rect.Left) && QFileStream.writeInt32(rect.Top) && QFileStream.writeInt32(rect.Right)
        && QFileStream.writeInt32(rect.Bottom);
}

bool readPoints(RecordReader& QFileStream, QList<QPoint>& points)
{
    qint32 count = 0;
    // The count is checked against what the stream can still hold before the list is allocated, so
    // a damaged count fails without a huge allocation.
    if (!QFileStream.readInt32(count) || !QFileStream.canHold(count, kStoredPointSize))
        return false;
    QList<QPoint> read(count);
    for (QPoint& point : read) {
        if (!readPoint(QFileStream, point))
            return false;
    }
    // The caller's list is replaced only after every point has been read.
    points = std::move(read);
    return true;
}

bool writePoints(RecordWriter& QFileStream, const QList<QPoint>& points)
{
    // A list too long for an int32 count fails before anything is written.
    if (points.size() > std::numeric_limits<qint32>::max() || !QFileStream.writeInt32(qint32(points.size())))
        return false;
    for (const QPoint& point : points) {
        if (!writePoint(QFileStream, point))
            return false;
    }
    return true;
}
