#include "slides/SlideListFile.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// Whatever decodes must encode and decode again to the same lines.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList lines;
    if (!decodeSlideLines(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), lines))
        return 0;
    // A line cannot hold a line end, so only the decoded lines are checked.
    QStringList again;
    if (!decodeSlideLines(encodeSlideLines(lines), again) || again != lines)
        __builtin_trap();
    return 0;
}
