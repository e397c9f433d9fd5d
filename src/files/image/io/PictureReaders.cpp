/*
 * Maps each PictureFormat to a reader through a constant table, adapting every format's own reader
 * signature to the single Reader type, which takes ReaderOptions. Each adapter passes only the
 * options its reader accepts, so box, cancel and outcome reach only some formats. readPicture and
 * hasPictureReader share one linear lookup, and a format without a row has no reader.
 */
#include "image/io/PictureReaders.h"

#include "image/common/FailureReason.h"
#include "image/io/AvifReader.h"
#include "image/io/BmpReader.h"
#include "image/io/GifReader.h"
#include "image/io/HeifReader.h"
#include "image/io/JpegReader.h"
#include "image/io/JxlReader.h"
#include "image/io/PngReader.h"
#include "image/io/RawReader.h"
#include "image/io/TiffReader.h"
#include "image/io/WebpReader.h"
#include "image/pcx/TPCXImage.h"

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
    // `bitmap` is assigned only after the PCX loads, so a failure leaves it unchanged.
    bitmap = picture.bitmap();
    return true;
}

bool heif(QIODevice& device, const ReaderOptions& options, QImage& bitmap, QString* reason)
{
    return readHeif(device, bitmap, reason, options.maxRasterBytes, options.box);
}

bool raw(QIODevice& device, const ReaderOptions& options, QImage& bitmap, QString* reason)
{
    return readRaw(device, bitmap, reason, options.maxRasterBytes, options.box, options.cancel, options.outcome);
}

// Readers that decode whole files in memory and turn the picture upright themselves.
template <bool (*read)(QIODevice&, QImage&, QString*, qint64)>
bool wholeFile(QIODevice& device, const ReaderOptions& options, QImage& bitmap, QString* reason)
{
    return read(device, bitmap, reason, options.maxRasterBytes);
}

// One row per format: a new format is one more row.
struct ReaderEntry {
    PictureFormat format;
    Reader read;
};

// Readers sharing the (device, bitmap, reason, maxRasterBytes) signature use wholeFile; the rest
// have their own adapters.
constexpr ReaderEntry kReaders[] = {
    {PictureFormat::Jpeg, jpeg},
    {PictureFormat::Png, png},
    {PictureFormat::Gif, gif},
    {PictureFormat::Tiff, tiff},
    {PictureFormat::Bmp, bmp},
    {PictureFormat::Pcx, pcx},
    {PictureFormat::Webp, wholeFile<readWebp>},
    {PictureFormat::Avif, wholeFile<readAvif>},
    {PictureFormat::Heif, heif},
    {PictureFormat::Jxl, wholeFile<readJxl>},
    {PictureFormat::Raw, raw},
};

Reader readerFor(PictureFormat format)
{
    // The scan stops at the first matching row, so with duplicate rows the earlier one wins.
    for (const ReaderEntry& entry : kReaders) {
        if (entry.format == format)
            return entry.read;
    }
    // Null for any format without a row, such as Unknown.
    return nullptr;
}

} // namespace

bool hasPictureReader(PictureFormat format)
{
    return readerFor(format) != nullptr;
}

bool readPicture(PictureFormat format, QIODevice& device, const ReaderOptions& options, QImage& bitmap, QString* reason)
{
    const Reader read = readerFor(format);
    // A null reader is reported as an unknown extension, since the format comes from the file's
    // extension.
    if (!read)
        return failWith(reason, "Unknown file extension");
    return read(device, options, bitmap, reason);
}
