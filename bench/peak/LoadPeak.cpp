// vistrel-bench-peak MODE FILE: opens FILE once, with LoadBitmap (MODE "load") or with the plain
// library (MODE "plain"), in a fresh process, and prints the resident-memory high-water mark
// before and after in KiB. vistrel-bench reports the difference as the peak of the opening.
#include "../PlainDecoders.h"

#include "base/LargeFrameAllocator.h"
#include "image/source/PictureSource.h"

#include <QFileInfo>
#include <QImage>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace {

long maxResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool openPlain(const QString& file)
{
    const QString ext = QFileInfo(file).suffix();
    if (ext == QLatin1String("png"))
        return plainPngDecode(file);
    if (ext == QLatin1String("tif"))
        return plainTiffDecode(file);
    return plainBmpDecode(file);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    keepLargeFramesForReuse();
    const QString file = QString::fromLocal8Bit(argv[2]);
    const long before = maxResidentKb();
    QImage bitmap;
    const bool opened = std::strcmp(argv[1], "load") == 0 ? LoadBitmap(file, bitmap) : openPlain(file);
    const long after = maxResidentKb();
    std::printf("%ld %ld\n", before, after);
    return opened ? 0 : 1;
}
