/*
 * Runs each fuzz input through readGif via the shared device-reader harness.
 */
#include "DeviceReaderFuzz.h"

#include "image/io/GifReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzDeviceReader(data, size, readGif);
}
