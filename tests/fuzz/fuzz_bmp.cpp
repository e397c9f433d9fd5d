#include "DeviceReaderFuzz.h"

#include "image/io/BmpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzDeviceReader(data, size, readBmp);
}
