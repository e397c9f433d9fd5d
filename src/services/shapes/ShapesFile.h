#pragma once

#include "shapes/InitShapeProperties.h"

#include <QString>

class RecordReader;
class RecordWriter;
class TQShapeList;

// A shapes file: int32 count, then per shape its kind byte and its own record, in drawing
// order. No header.

// Replaces the list's shapes with those of the file; the last selected shape read becomes the
// current one. A file that cannot be read changes nothing. On a short or malformed file the
// shapes read completely stay and false is returned. Shapes start from Init before their
// records overwrite them.
bool LoadQShapes(const QString& FileName, TQShapeList& QShapes,
                 const InitShapeProperties& Init = InitShapeProperties());
// The same from a record file already open.
bool ReadQShapes(RecordReader& QFileStream, TQShapeList& QShapes,
                 const InitShapeProperties& Init = InitShapeProperties());

// Writes the list through a temporary file that replaces the target only when everything was
// written, so a failed save leaves an existing file as it was. On failure `reason`, when given,
// holds the system's report.
bool SaveQShapes(const QString& FileName, const TQShapeList& QShapes, QString* reason = nullptr);
// The same onto a record file already open; false at the first failed write.
bool WriteQShapes(RecordWriter& QFileStream, const TQShapeList& QShapes);
