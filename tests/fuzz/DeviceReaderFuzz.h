#pragma once

#include "FuzzLimits.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>

using DeviceReader = bool (*)(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes);

// One input through a reader that takes a device: success gives an opaque RGB32 picture; failure
// leaves the target alone and says why. Anything else stops the fuzzer.
inline int fuzzDeviceReader(const uint8_t* data, size_t size, DeviceReader read)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QImage image;
    QString reason;
    const bool loaded = read(device, image, &reason, kFuzzRasterBytes);
    if (loaded ? image.format() != QImage::Format_RGB32 : !image.isNull() || reason.isEmpty())
        __builtin_trap();
    return 0;
}
