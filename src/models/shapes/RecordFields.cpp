/*
 * Reads and writes the int32 fields that the shape and crop-frame records share: points, edge
 * rectangles, sized rectangles and counted point lists. Each function returns false at the first
 * failed stream call. readPoint, readSizedRect and readPoints assign their output only after every
 * value has been read; readEdgeRect assigns field by field.
 */
#include "shapes/RecordFields.h"

#include <algorithm>
#include <limits>

bool readPoint(RecordReader& QFileStream, QPoint& point)
{
    qint32 x = 0;
    qint32 y = 0;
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

bool readSizedRect(RecordReader& QFileStream, QRect& rect)
{
    qint32 left = 0, top = 0, width = 0, height = 0;
    if (!QFileStream.readInt32(left) || !QFileStream.readInt32(top) || !QFileStream.readInt32(width)
        || !QFileStream.readInt32(height))
        return false;
    // The far edge is from + length - 1, computed in 64 bits and clamped to int. For example, left
    // 10 with width 5 gives right 14, and width 0 gives right 9, which is an empty QRect.
    const auto farEdge = [](qint32 from, qint32 length) {
        return int(std::clamp<qint64>(qint64(from) + length - 1, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
    };
    rect = QRect(QPoint(left, top), QPoint(farEdge(left, width), farEdge(top, height)));
    return true;
}

bool writeSizedRect(RecordWriter& QFileStream, const QRect& rect)
{
    // Measured in 64 bits: the width of a rectangle spanning all of int does not fit in one.
    const auto length = [](int from, int to) { return qint32(quint32(qint64(to) - from + 1)); };
    // Width and height are stored as right - left + 1, the inverse of farEdge: left 10 and right
    // 14 store 5.
    return QFileStream.writeInt32(rect.left()) && QFileStream.writeInt32(rect.top())
        && QFileStream.writeInt32(length(rect.left(), rect.right()))
        && QFileStream.writeInt32(length(rect.top(), rect.bottom()));
}

bool readPoints(RecordReader& QFileStream, QList<QPoint>& points)
{
    qint32 count = 0;
    // The count is checked against what the file can hold, at eight bytes per point, before a
    // QList of that size is allocated.
    if (!QFileStream.readInt32(count) || !QFileStream.canHold(count, kStoredPointSize))
        return false;
    QList<QPoint> read(count);
    for (QPoint& point : read) {
        if (!readPoint(QFileStream, point))
            return false;
    }
    // points is replaced only once the whole list has been read; after a failure it keeps its old
    // contents.
    points = std::move(read);
    return true;
}

bool writePoints(RecordWriter& QFileStream, const QList<QPoint>& points)
{
    // A list longer than an int32 can count is refused before anything is written.
    if (points.size() > std::numeric_limits<qint32>::max() || !QFileStream.writeInt32(qint32(points.size())))
        return false;
    for (const QPoint& point : points) {
        if (!writePoint(QFileStream, point))
            return false;
    }
    return true;
}
