#include "image/io/PictureReaders.h"

#include "image/common/FailureReason.h"
#include "image/io/AvifReader.h"
#include "image/io/BmpReader.h"
#include "image/io/GifReader.h"
#include "image/io/HeifReader.h"
#include "image/io/JpegReader.h"
#include "image/io/JxlReader.h"
#include "image/io/PngReader.h"
#include "image/io/TiffReader.h"
#include "image/io/WebpReader.h"
#include "image/pcx/TPCXImage.h"

#include <iterator>

namespace {

using Reader = bool (*)(QIODevice&, const ReaderOptions&, QImage&, QString*);

bool jpeg(QIODevice& device, const ReaderOptions& options, QImage& bitmap, QString* reason)
{
    return readJpeg(device, bitmap, reason, options.maxRasterBytes, options.box, options.cancel);
}

bool png(QIODevice& device, const ReaderOptions& options, QImage& bitmap, QString* reason)
{
    return readPng(device, bitmap, reason, options.maxRasterBytes, options.box);
}

bool gif(QIODevice& device, const ReaderOptions& options, QImage& bitmap, QString* reason)
{
    return readGif(device, bitmap, reason, options.maxRasterBytes);
}

bool tiff(QIODevice& device, const ReaderOptions& options, QImage& bitmap, QString* reason)
{
    return readTiff(device, bitmap, reason, options.maxRasterBytes, options.box);
}

bool bmp(QIODevice& device, const ReaderOptions& options, QImage& bitmap, QString* reason)
{
    return readBmp(device, bitmap, reason, options.maxRasterBytes);
}

bool pcx(QIODevice& device, const ReaderOptions&, QImage& bitmap, QString* reason)
{
    TPCXImage picture;
    if (!picture.loadFromStream(device, reason))
        return false;
    bitmap = picture.bitmap();
    return true;
}

bool heif(QIODevice& device, const ReaderOptions& options, QImage& bitmap, QString* reason)
{
    return readHeif(device, bitmap, reason, options.maxRasterBytes, options.box);
}

// Readers that decode whole files in memory and turn the picture upright themselves.
template <bool (*read)(QIODevice&, QImage&, QString*, qint64)>
bool wholeFile(QIODevice& device, const ReaderOptions& options, QImage& bitmap, QString* reason)
{
    return read(device, bitmap, reason, options.maxRasterBytes);
}

// One row per extension: a new format is one more row.
struct ReaderEntry {
    const char* extension;
    Reader read;
};

constexpr ReaderEntry kReaders[] = {
    {"jpg", jpeg},
    {"jpeg", jpeg},
    {"png", png},
    {"gif", gif},
    {"tif", tiff},
    {"tiff", tiff},
    {"bmp", bmp},
    {"pcx", pcx},
    {"webp", wholeFile<readWebp>},
    {"avif", wholeFile<readAvif>},
    {"heic", heif},
    {"heif", heif},
    {"jxl", wholeFile<readJxl>},
};

Reader readerFor(const QString& extension)
{
    for (const ReaderEntry& entry : kReaders) {
        if (extension == QLatin1String(entry.extension))
            return entry.read;
    }
    return nullptr;
}

} // namespace

bool hasPictureReader(const QString& extension)
{
    return readerFor(extension) != nullptr;
}

bool readByExtension(const QString& extension, QIODevice& device, const ReaderOptions& options, QImage& bitmap,
                     QString* reason)
{
    const Reader read = readerFor(extension);
    if (!read)
        return failWith(reason, "Unknown file extension");
    return read(device, options, bitmap, reason);
}
