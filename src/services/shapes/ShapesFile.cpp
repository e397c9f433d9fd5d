/*
 * Stores a shapes list as a count followed by each shape's kind byte and record. Reading clears
 * the list, then builds each entry with the factory from Init at scale 1, lets its record
 * overwrite it, and appends it; a focused entry becomes the current one. Saving goes through an
 * atomic file: any failed write cancels it so the target is not replaced, otherwise it is
 * committed and any failure is reported through `reason`.
 */
#include "shapes/ShapesFile.h"

#include "save/AtomicSave.h"
#include "save/AtomicSaveFile.h"

#include "records/RecordReader.h"
#include "records/RecordWriter.h"
#include "shapes/ShapeFactory.h"
#include "shapes/ShapeRecord.h"
#include "shapes/TQShapeList.h"

namespace {

// Shapes are built at the picture's own scale; their records overwrite every scaled field.
constexpr float kRecordImageRatio = 1.0f;

bool readShapeEntry(RecordReader& QFileStream, TQShapeList& QShapes, const InitShapeProperties& Init)
{
    quint8 kind = 0;
    // A kind at or beyond QShapeTypeCount is rejected before createShape, so the factory is only
    // asked for known kinds.
    if (!QFileStream.readUInt8(kind) || kind >= QShapeTypeCount)
        return false;
    std::unique_ptr<TQShape> shape = createShape(kind, Init, kRecordImageRatio);
    if (!QRead(QFileStream, *shape))
        return false;
    // Read before the move, which hands the pointer over to the list.
    const bool focused = shape->QFocused;
    QShapes.append(std::move(shape));
    // A later focused entry overrides an earlier one: with entries 0 and 2 of four focused, the
    // index ends at 2.
    if (focused)
        QShapes.QShapeIndex = QShapes.count() - 1;
    return true;
}

} // namespace

bool WriteQShapes(RecordWriter& QFileStream, const TQShapeList& QShapes)
{
    if (!QFileStream.writeInt32(QShapes.count()))
        return false;
    for (int i = 0; i < QShapes.count(); ++i) {
        const TQShape& shape = QShapes.at(i);
        if (!QFileStream.writeUInt8(shape.ShapeType()) || !QWrite(QFileStream, shape))
            return false;
    }
    return true;
}

bool ReadQShapes(RecordReader& QFileStream, TQShapeList& QShapes, const InitShapeProperties& Init)
{
    // Cleared before the count is read, so a failed read leaves only the shapes read completely.
    QShapes.FreeQShapes();
    // The list grows one complete shape at a time, so a count larger than the file holds fails
    // at the first missing entry and never reserves room for it.
    qint32 count = 0;
    // A negative count fails; zero succeeds with an empty list.
    if (!QFileStream.readInt32(count) || count < 0)
        return false;
    for (qint32 i = 0; i < count; ++i) {
        if (!readShapeEntry(QFileStream, QShapes, Init))
            return false;
    }
    return true;
}

bool LoadQShapes(const QString& FileName, TQShapeList& QShapes, const InitShapeProperties& Init)
{
    RecordReader QFileStream;
    return QFileStream.openFile(FileName) && ReadQShapes(QFileStream, QShapes, Init);
}

bool SaveQShapes(const QString& FileName, const TQShapeList& QShapes, QString* reason)
{
    AtomicSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    RecordWriter QFileStream(file);
    if (!WriteQShapes(QFileStream, QShapes)) {
        if (reason)
            *reason = writeFailureReason(file);
        // Dropping the temporary file here is what leaves the target untouched.
        file.cancelWriting();
        return false;
    }
    return commitSaveFile(file, reason);
}
