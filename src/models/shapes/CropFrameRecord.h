#pragma once

#include "shapes/EdgeRect.h"
#include "shapes/ShapeEnums.h"

#include <QList>
#include <QPoint>

class RecordReader;
class RecordWriter;

enum TQCropType : quint8 {
    qcsRectangle = 0,
    qcsEllipse = 1,
};

// The stored fields of the crop and red-eye frame, in their order in the record.
struct CropFrameRecord {
    TQCropType ShapeType = qcsRectangle;
    int QPointLen = 0;
    int QPointWidth = 0;
    quint32 QPointColor = 0;
    ShapePenStyle QRectStyle = psDash;
    EdgeRect QRect;
    QList<QPoint> QPoints;

    friend bool operator==(const CropFrameRecord&, const CropFrameRecord&) = default;
};

// The crop frame record. Reading fails on a short file or an unknown style; fields read before
// a failure keep their new values.
bool QRead(RecordReader& QFileStream, CropFrameRecord& Frame);
bool QWrite(RecordWriter& QFileStream, const CropFrameRecord& Frame);
