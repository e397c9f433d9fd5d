/*
 * Round-trips fuzz input through the shapes format. Whatever ReadQShapes builds is written by
 * WriteQShapes, and that write must succeed and read back to as many shapes with no bytes left
 * over; otherwise the fuzzer traps.
 */
#include "records/RecordReader.h"
#include "records/RecordWriter.h"
#include "shapes/ShapesFile.h"
#include "shapes/TQShapeList.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Whatever is read completely must write back and read again to the same shapes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RecordReader reader(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TQShapeList shapes;
    // Its result is not checked, so the shapes left by a partial read are written too.
    ReadQShapes(reader, shapes);
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    RecordWriter writer(buffer);
    if (!WriteQShapes(writer, shapes))
        __builtin_trap();
    RecordReader again(written);
    TQShapeList reread;
    if (!ReadQShapes(again, reread) || reread.count() != shapes.count() || again.bytesLeft() != 0)
        __builtin_trap();
    return 0;
}
