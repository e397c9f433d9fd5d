#include "FuzzLimits.h"

#include "image/io/PngReader.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QImage image;
    QString reason;
    const bool loaded = readPng(device, image, &reason, kFuzzRasterBytes);
    // Success gives an opaque RGB32 picture; failure leaves the target alone and says why.
    if (loaded ? image.format() != QImage::Format_RGB32 : !image.isNull() || reason.isEmpty())
        __builtin_trap();
    return 0;
}
