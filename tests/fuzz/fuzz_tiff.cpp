/*
 * Runs each fuzz input through readTiff via the shared device-reader harness.
 */
#include "DeviceReaderFuzz.h"

#include "image/io/TiffReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzDeviceReader(data, size, readTiff);
}
