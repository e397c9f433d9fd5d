#include "FuzzLimits.h"

#include "image/io/JpegReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QImage image;
    QString reason;
    const bool loaded = readJpegData(data, qint64(size), image, &reason, kFuzzRasterBytes);
    // Every libjpeg error comes back as a failure with its message, never as a crash or exit.
    if (loaded ? image.format() != QImage::Format_RGB32 : !image.isNull() || reason.isEmpty())
        __builtin_trap();
    return 0;
}
