/*
 * Feeds each fuzz input to readExifOrientation as a read-only buffer and traps whenever the result
 * falls outside 1 to 8.
 */
#include "image/meta/ExifOrientation.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const int orientation = readExifOrientation(buffer);
    if (orientation < 1 || orientation > 8)
        __builtin_trap();
    return 0;
}
