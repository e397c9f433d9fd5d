/*
 * Feeds each fuzz input to readBmp through the shared device-reader harness, which traps on any
 * outcome that breaks its rules.
 */
#include "DeviceReaderFuzz.h"

#include "image/io/BmpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzDeviceReader(data, size, [](QIODevice& device, QImage& picture, QString* reason, qint64 maxRasterBytes) {
        return readBmp(device, picture, reason, maxRasterBytes);
    });
}
