#include "image/io/ImageWriter.h"

#include "save/AtomicSave.h"
#include "save/AtomicSaveFile.h"

#include "image/pcx/TPCXImage.h"

#include "image/color/EmbeddedProfile.h"
#include "image/color/ProfileEmbedding.h"
#include "image/io/AvifWriter.h"
#include "image/io/BmpWriter.h"
#include "image/io/FailureReason.h"
#include "image/io/GifWriter.h"
#include "image/io/JpegWriter.h"
#include "image/io/WebpWriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

namespace {

constexpr int kDefaultJpegQuality = 90;
constexpr int kTiffLzwCompression = 1;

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

bool writeWithQt(const QImage& image, QIODevice& device, const QByteArray& format)
{
    QImageWriter writer(&device, format);
    if (format == "tiff")
        writer.setCompression(kTiffLzwCompression);
    return writer.write(image);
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

bool writeFormat(const QImage& rgb888, const QImage& rgb32, FileFormat format, QIODevice& device, int jpgQuality,
                 const ImageMetadata& metadata)
{
    switch (format) {
    case FileFormat::Jpeg:
        return writeJpeg(rgb32, device, effectiveJpegQuality(jpgQuality));
    case FileFormat::Png:
        return writeWithQt(rgb888, device, "png");
    case FileFormat::Gif:
        return writeGif(rgb32, device);
    case FileFormat::Tiff:
        return writeWithQt(rgb888, device, "tiff");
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

// BMP and PCX files carry no metadata and no profile, and their encoders notice a short write: their
// rows go straight into the file as they are encoded, with no encoded copy of the picture held.
bool streamsIntoFile(FileFormat format)
{
    return format == FileFormat::Bmp || format == FileFormat::Pcx;
}

bool writeIntoFile(const QImage& rgb32, FileFormat format, const QString& path, QString* reason)
{
    AtomicSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failWith(reason, file.errorString());
    if (!writeFormat(QImage(), rgb32, format, file, 0, {})) {
        const QString error = file.error() != QFileDevice::NoError ? writeFailureReason(file)
                                                                   : QStringLiteral("The image could not be encoded");
        file.cancelWriting();
        return failWith(reason, error);
    }
    QString error;
    return commitSaveFile(file, &error) || failWith(reason, error);
}

bool writeFile(const QImage& image, const QString& file, int jpgQuality, const ImageMetadata& metadata, QString* reason)
{
    const FileFormat format = formatOf(file);
    if (format == FileFormat::Unknown)
        return failWith(reason, "Unknown file extension");
    if (image.isNull())
        return failWith(reason, "Image is empty");
    const QImage rgb32 = image.convertToFormat(QImage::Format_RGB32);
    if (streamsIntoFile(format))
        return writeIntoFile(rgb32, format, file, reason);
    const bool writesRgb32 = format == FileFormat::Jpeg || format == FileFormat::Gif || format == FileFormat::Webp
        || format == FileFormat::Avif;
    const QImage rgb888 = writesRgb32 ? QImage() : rgb32.convertToFormat(QImage::Format_RGB888);
    // Encoded in memory first: the encoders do not all notice a short write to the disk.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!writeFormat(rgb888, rgb32, format, buffer, jpgQuality, metadata))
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
