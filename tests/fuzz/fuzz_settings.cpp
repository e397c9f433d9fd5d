#include "image/Document.h"
#include "records/RecordReader.h"
#include "records/RecordWriter.h"
#include "settings/SettingsFile.h"
#include "state/ProgramState.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

QByteArray written(const ProgramState& state, const Document& doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    RecordWriter writer(buffer);
    if (!writeSettings(writer, state, doc))
        __builtin_trap();
    return bytes;
}

} // namespace

// Whatever state a file leaves behind, also one read only in part, must write a file that reads
// back completely and writes the same bytes again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RecordReader reader(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    ProgramState state;
    Document doc;
    readSettings(reader, {state, doc});
    const QByteArray first = written(state, doc);
    RecordReader again(first);
    ProgramState rereadState;
    Document rereadDoc;
    if (!readSettings(again, {rereadState, rereadDoc}) || written(rereadState, rereadDoc) != first)
        __builtin_trap();
    return 0;
}
