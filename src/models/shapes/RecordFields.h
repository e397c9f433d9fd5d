#pragma once

#include "records/RecordReader.h"
#include "records/RecordWriter.h"
#include "shapes/EdgeRect.h"

#include <QList>
#include <QPoint>
#include <QRect>

// Field encodings that the shape record and the crop frame record share.

constexpr qint64 kStoredPointSize = 8;

// One enumeration byte; values above Last are refused.
template <typename Enum>
bool readEnum(RecordReader& QFileStream, Enum& value, Enum Last)
{
    quint8 byte = 0;
    if (!QFileStream.readUInt8(byte) || byte > quint8(Last))
        return false;
    value = Enum(byte);
    return true;
}

bool readPoint(RecordReader& QFileStream, QPoint& point);
bool writePoint(RecordWriter& QFileStream, QPoint point);
bool readEdgeRect(RecordReader& QFileStream, EdgeRect& rect);
bool writeEdgeRect(RecordWriter& QFileStream, const EdgeRect& rect);
// A window's bounds: int32 left, top, width and height. Far edges that would lie beyond the
// range of int are pulled back to it.
bool readSizedRect(RecordReader& QFileStream, QRect& rect);
bool writeSizedRect(RecordWriter& QFileStream, const QRect& rect);
// int32 count, then the points; a negative count or one the file cannot hold fails.
bool readPoints(RecordReader& QFileStream, QList<QPoint>& points);
bool writePoints(RecordWriter& QFileStream, const QList<QPoint>& points);
