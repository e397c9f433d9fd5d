// vistrel-bench-peak MODE FILE [OUT]: opens FILE once, with LoadBitmap (MODE "load") or with the
// plain library (MODE "plain"), or opens it and saves it as OUT as "Save Image As..." does (MODE
// "convert"), in a fresh process, and prints the resident-memory high-water mark before and after
// in KiB. vistrel-bench reports the difference as the peak of the opening or the conversion.
#include "../PlainDecoders.h"

#include "image/io/ImageWriter.h"
#include "image/source/PictureSource.h"
#include "memory/LargeFrameAllocator.h"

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
    const bool converts = argc == 4 && std::strcmp(argv[1], "convert") == 0;
    if (argc != 3 && !converts)
        return 2;
    keepLargeFramesForReuse();
    const QString file = QString::fromLocal8Bit(argv[2]);
    const long before = maxResidentKb();
    QImage bitmap;
    bool done = false;
    if (converts)
        done = LoadBitmap(file, bitmap) && WriteImageFile(bitmap, QString::fromLocal8Bit(argv[3]), 90);
    else
        done = std::strcmp(argv[1], "load") == 0 ? LoadBitmap(file, bitmap) : openPlain(file);
    const long after = maxResidentKb();
    std::printf("%ld %ld\n", before, after);
    return done ? 0 : 1;
}
