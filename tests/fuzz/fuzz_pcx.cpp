#include "image/pcx/TPCXImage.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {
// A header may ask for up to 4095 x 65536 pixels that mostly stay black; such inputs only
// slow the search down, so the picture size is bounded here.
constexpr long MaxPixels = 1L << 22;

long claimedPixels(const uint8_t* data, size_t size)
{
    if (size < 12)
        return 0;
    const auto word = [data](int offset) { return long(data[offset]) | long(data[offset + 1]) << 8; };
    return (word(8) - word(4) + 1) * (word(10) - word(6) + 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (claimedPixels(data, size) > MaxPixels)
        return 0;
    TPCXImage pcx;
    if (pcx.loadFromData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))
        && pcx.bitmap().size() != QSize(pcx.width(), pcx.height()))
        __builtin_trap();
    return 0;
}
