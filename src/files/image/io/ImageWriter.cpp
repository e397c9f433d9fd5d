#include "image/io/ImageWriter.h"

#include "save/AtomicSave.h"
#include "save/AtomicSaveFile.h"

#include "image/pcx/TPCXImage.h"

#include "image/color/EmbeddedProfile.h"
#include "image/color/ProfileEmbedding.h"
#include "image/color/RasterProfile.h"
#include "image/common/FailureReason.h"
#include "image/io/AvifWriter.h"
#include "image/io/BmpWriter.h"
#include "image/io/GifWriter.h"
#include "image/io/JpegWriter.h"
#include "image/io/PngWriter.h"
#include "image/io/TiffWriter.h"
#include "image/io/WebpWriter.h"

#include <QBuffer>
#include <QFileInfo>

namespace {

constexpr int kDefaultJpegQuality = 90;

enum class FileFormat { Unknown, Jpeg, Png, Gif, Tiff, Bmp, Pcx, Webp, Avif };

FileFormat formatOf(const QString& file)
{
    const QString ext = QFileInfo(file).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return FileFormat::Jpeg;
    if (ext == QLatin1String("png"))
        return FileFormat::Png;
    if (ext == QLatin1String("gif"))
        return FileFormat::Gif;
    if (ext == QLatin1String("tif") || ext == QLatin1String("tiff"))
        return FileFormat::Tiff;
    if (ext == QLatin1String("bmp"))
        return FileFormat::Bmp;
    if (ext == QLatin1String("pcx"))
        return FileFormat::Pcx;
    if (ext == QLatin1String("webp"))
        return FileFormat::Webp;
    if (ext == QLatin1String("avif"))
        return FileFormat::Avif;
    return FileFormat::Unknown;
}

bool writePcx(const QImage& image, QIODevice& device)
{
    return TPCXImage::write(image, device);
}

// exiv2 cannot write into AVIF: the encoder carries the profile and metadata itself.
AvifExtras avifExtras(const ImageMetadata& metadata, QSize size)
{
    const QByteArray profile = metadata.iccProfile();
    return {describesRgb(profile) ? profile : QByteArray(), metadata.exifBlock(size), metadata.xmpPacket(size)};
}

// The metadata and the profile as PNG chunks: exiv2 and the profile embedding write them into a
// one-pixel PNG, and its chunks go before the pixel data of the picture streamed into the file.
QByteArray pngMetadataChunks(const ImageMetadata& metadata, QSize size)
{
    if (metadata.isEmpty())
        return {};
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::white);
    QByteArray carrier;
    QBuffer buffer(&carrier);
    buffer.open(QIODevice::WriteOnly);
    if (!writePng(pixel, buffer))
        return {};
    return ancillaryPngChunks(
        withEmbeddedProfile(metadata.embeddedIn(carrier, size), QStringLiteral("png"), metadata.iccProfile()));
}

// The metadata and the profile as exiv2 writes them into a one-pixel TIFF, whose first directory
// the streamed picture's directory takes them from.
QByteArray tiffDescription(const ImageMetadata& metadata, QSize size)
{
    return metadata.isEmpty() ? QByteArray() : metadata.embeddedIn(onePixelTiff(), size);
}

bool writeFormat(const QImage& rgb32, FileFormat format, QIODevice& device, int jpgQuality,
                 const ImageMetadata& metadata)
{
    switch (format) {
    case FileFormat::Jpeg:
        return writeJpeg(rgb32, device, effectiveJpegQuality(jpgQuality));
    case FileFormat::Png:
        return writePng(rgb32, device, pngMetadataChunks(metadata, rgb32.size()));
    case FileFormat::Gif:
        return writeGif(rgb32, device);
    case FileFormat::Tiff:
        return writeTiff(rgb32, device, tiffDescription(metadata, rgb32.size()));
    case FileFormat::Bmp:
        return writeBmp(rgb32, device);
    case FileFormat::Pcx:
        return writePcx(rgb32, device);
    case FileFormat::Webp:
        return writeWebp(rgb32, device, jpgQuality);
    case FileFormat::Avif:
        return writeAvif(rgb32, device, effectiveJpegQuality(jpgQuality), avifExtras(metadata, rgb32.size()));
    case FileFormat::Unknown:
        break;
    }
    return false;
}

// The whole encoded file in place of the old one, or the old one untouched.
bool replaceFile(const QString& path, const QByteArray& contents, QString* reason)
{
    QString error;
    if (saveFileContents(path, contents, error))
        return true;
    return failWith(reason, error);
}

// These encoders notice a short write and carry their metadata themselves: their rows go straight
// into the file as they are encoded, with no encoded copy of the picture held.
bool streamsIntoFile(FileFormat format)
{
    return format == FileFormat::Bmp || format == FileFormat::Pcx || format == FileFormat::Png
        || format == FileFormat::Tiff;
}

bool writeIntoFile(const QImage& rgb32, FileFormat format, const QString& path, const ImageMetadata& metadata,
                   QString* reason)
{
    AtomicSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failWith(reason, file.errorString());
    if (!writeFormat(rgb32, format, file, 0, metadata)) {
        const QString error = file.error() != QFileDevice::NoError ? writeFailureReason(file)
                                                                   : QStringLiteral("The image could not be encoded");
        file.cancelWriting();
        return failWith(reason, error);
    }
    QString error;
    return commitSaveFile(file, &error) || failWith(reason, error);
}

// A grey file's profile cannot describe the RGB file the raster is saved as: its RGB equal goes in.
ImageMetadata metadataOfRaster(const ImageMetadata& metadata)
{
    const QByteArray profile = metadata.iccProfile();
    if (profile.isEmpty() || describesRgb(profile))
        return metadata;
    return metadata.withIccProfile(rasterProfile(profile));
}

bool writeFile(const QImage& image, const QString& file, int jpgQuality, const ImageMetadata& fileMetadata,
               QString* reason)
{
    const ImageMetadata metadata = metadataOfRaster(fileMetadata);
    const FileFormat format = formatOf(file);
    if (format == FileFormat::Unknown)
        return failWith(reason, "Unknown file extension");
    if (image.isNull())
        return failWith(reason, "Image is empty");
    const QImage rgb32 = image.convertToFormat(QImage::Format_RGB32);
    if (streamsIntoFile(format))
        return writeIntoFile(rgb32, format, file, metadata, reason);
    // Encoded in memory first (JPEG, GIF, WebP, AVIF: small next to the raster), then described.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!writeFormat(rgb32, format, buffer, jpgQuality, metadata))
        return failWith(reason, "The image could not be encoded");
    const QByteArray described = metadata.embeddedIn(encoded, image.size());
    // The saved pixels keep the values of the file they came from: so does their profile.
    const QString extension = QFileInfo(file).suffix().toLower();
    return replaceFile(file, withEmbeddedProfile(described, extension, metadata.iccProfile()), reason);
}

} // namespace

int effectiveJpegQuality(int jpgQuality)
{
    return jpgQuality < 100 ? jpgQuality : kDefaultJpegQuality;
}

bool WriteImageFile(const QImage& image, const QString& file, int jpgQuality, const ImageMetadata& metadata,
                    QString* reason)
{
    try {
        return writeFile(image, file, jpgQuality, metadata, reason);
    } catch (...) {
        return failWith(reason, "Not enough memory");
    }
}
