#pragma once

#include "shapes/EdgeRect.h"
#include "shapes/QFileStreamReader.h"
#include "shapes/QFileStreamWriter.h"

#include <QList>
#include <QPoint>

// Field encodings that the shape record and the crop frame record share.

constexpr qint64 kStoredPointSize = 8;

// One enumeration byte; values above Last are refused.
template <typename Enum>
bool readEnum(QFileStreamReader& QFileStream, Enum& value, Enum Last)
{
    quint8 byte = 0;
    if (!QFileStream.readUInt8(byte) || byte > quint8(Last))
        return false;
    value = Enum(byte);
    return true;
}

bool readPoint(QFileStreamReader& QFileStream, QPoint& point);
bool writePoint(QFileStreamWriter& QFileStream, QPoint point);
bool readEdgeRect(QFileStreamReader& QFileStream, EdgeRect& rect);
bool writeEdgeRect(QFileStreamWriter& QFileStream, const EdgeRect& rect);
// int32 count, then the points; a negative count or one the file cannot hold fails.
bool readPoints(QFileStreamReader& QFileStream, QList<QPoint>& points);
bool writePoints(QFileStreamWriter& QFileStream, const QList<QPoint>& points);
