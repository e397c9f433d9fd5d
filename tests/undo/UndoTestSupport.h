/*
 * Captures a Document as a comparable snapshot: a deep copy of the raster, the shapes written
 * through WriteQShapes into a byte array, one '1' or '0' per shape for its selection, and the
 * current shape index.
 */
#pragma once

#include "image/Document.h"
#include "records/RecordWriter.h"
#include "shapes/ShapesFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>

// Everything an edit can change, byte for byte: the raster, the shapes' records, each shape's
// selection and the current shape.
struct DocumentState {
    QImage raster;
    QByteArray shapes;
    QByteArray focused;
    int current = -1;

    static DocumentState of(const Document& doc)
    {
        DocumentState state;
        state.raster = doc.ShapeBuffer.copy();
        QBuffer buffer(&state.shapes);
        buffer.open(QIODevice::WriteOnly);
        RecordWriter writer(buffer);
        WriteQShapes(writer, doc.QShapes);
        for (int i = 0; i < doc.QShapes.count(); ++i)
            state.focused += doc.QShapes.at(i).QFocused ? '1' : '0';
        state.current = doc.QShapes.QShapeIndex;
        return state;
    }

    bool operator==(const DocumentState& other) const
    {
        // Compares the rasters' sizes and raw bytes, then the rest, so two snapshots match only
        // byte for byte.
        return raster.size() == other.raster.size() && raster.sizeInBytes() == other.raster.sizeInBytes()
            && std::equal(raster.constBits(), raster.constBits() + raster.sizeInBytes(), other.raster.constBits())
            && shapes == other.shapes && focused == other.focused && current == other.current;
    }
};
