#include "FuzzLimits.h"

#include "image/color/EmbeddedProfile.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

// The first byte picks the carrier our own walks read; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static const char* const kExtensions[] = {"jpg", "png", "tif", "webp"};
    const QString extension = QString::fromLatin1(kExtensions[data[0] % 4]);
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    const QByteArray profile = readEmbeddedProfile(device, extension, kFuzzRasterBytes);
    if (profile.size() > kMaxProfileBytes)
        __builtin_trap();
    return 0;
}
