/*
 * Turns a request into a LoadedPicture in fixed steps. The extension is checked, the file is
 * opened through a cancellable device, the format is detected by content and the EXIF orientation
 * is read. A covering camera preview is tried before the full reader. The image is then turned
 * upright, fitted into the box, given its metadata and, for a display box, converted to sRGB.
 * loadPicture wraps these steps so that any exception or a cancel becomes a reason.
 */
#include "image/source/PictureSource.h"

#include "image/color/ColorTransforms.h"
#include "image/common/EncodedBytes.h"
#include "image/common/ImageLimits.h"
#include "image/common/PreviewFit.h"
#include "image/io/JpegReader.h"
#include "image/io/PictureAnimations.h"
#include "image/io/PictureHeader.h"
#include "image/io/PictureReaders.h"
#include "image/meta/ExifOrientation.h"
#include "image/meta/ExifPreview.h"
#include "image/source/CancellableFile.h"

#include <QFileInfo>

#include <new>

namespace {

QImage fittedInto(const QImage& image, QSize box)
{
    // Example: a 4000x3000 image in a 1000x1000 box becomes 1000x750; an image already inside the
    // box is returned as it is, never enlarged.
    if (box.isEmpty() || (image.width() <= box.width() && image.height() <= box.height()))
        return image;
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A camera's own small preview serves a reduced picture when it has the photo's shape and covers
// the box: no more of the file is decoded than that.
bool readCoveringPreview(PictureFormat format, QIODevice& device, const ReaderOptions& options, QImage& image)
{
    constexpr qint64 kMaxPreviewBytes = 1 << 20;
    if (options.box.isEmpty() || format != PictureFormat::Jpeg)
        return false;
    const QByteArray preview = readExifPreview(device, kMaxPreviewBytes);
    // Each read leaves the device moved, so it is rewound before the next reader.
    device.seek(0);
    if (preview.isEmpty())
        return false;
    const QSize picture = readJpegSize(device);
    device.seek(0);
    QImage decoded;
    if (picture.isEmpty()
        || !readJpegData(reinterpret_cast<const uchar*>(preview.constData()), preview.size(), decoded, nullptr,
                         options.maxRasterBytes))
        return false;
    if (!previewServes(decoded.size(), picture, options.box))
        return false;
    image = decoded;
    return true;
}

int storedOrientation(PictureFormat format, QIODevice& device)
{
    if (!turnedByExif(format))
        return kExifUpright;
    const int orientation = readExifOrientation(device);
    device.seek(0);
    return orientation;
}

void decodeInto(const PictureRequest& request, LoadedPicture& answer)
{
    const QString extension = QFileInfo(request.file).suffix().toLower();
    // A missing extension passes on to detection by content; only a non-empty extension that no
    // reader knows fails before the file is opened.
    if (formatOfExtension(extension) == PictureFormat::Unknown && !QFileInfo(request.file).suffix().isEmpty()) {
        answer.reason = QStringLiteral("Unknown file extension");
        return;
    }
    CancellableFile device(request.file, request.cancel);
    if (!device.openForReading()) {
        answer.reason = device.errorString();
        return;
    }
    answer.format = detectPictureFormat(device, extension);
    if (!hasPictureReader(answer.format)) {
        answer.reason = QStringLiteral("Unknown file extension");
        return;
    }
    const int orientation = storedOrientation(answer.format, device);
    const QSize stored = request.standIn && !request.box.isEmpty()
        ? readHeaderSize(answer.format, device, encodedBytesLimit(imageAllocationLimit()))
        : QSize();
    device.seek(0);
    ReadOutcome outcome;
    ReaderOptions options;
    // The box is in upright terms while readers work on stored pixels, so orientations that swap
    // the sides swap the box too: 800x600 becomes 600x800.
    options.box = transposesPicture(orientation) ? request.box.transposed() : request.box;
    options.maxRasterBytes = imageAllocationLimit();
    options.cancel = &request.cancel;
    options.outcome = &outcome;
    QImage image;
    if (!readCoveringPreview(answer.format, device, options, image)
        && !readPicture(answer.format, device, options, image, &answer.reason))
        return;
    answer.standIn = outcome.standIn;
    answer.note = outcome.note;
    // The device is rewound first; a failed seek counts as not animated.
    answer.animated = device.seek(0) && holdsAnimation(answer.format, device);
    orientUpright(image, orientation);
    answer.image = fittedInto(image, request.box);
    const QSize whole = transposesPicture(orientation) ? stored.transposed() : stored;
    // A stand-in that says why it stands in (a RAW that cannot develop) is all there will be.
    const bool reduced = answer.image.width() < whole.width() || answer.image.height() < whole.height();
    if (reduced && answer.note.isEmpty())
        answer.fullSize = whole;
    answer.metadata = ImageMetadata::readFrom(request.file);
    if (!request.box.isEmpty() && !request.standIn)
        convertToSrgb(answer.image, answer.metadata.iccProfile());
}

} // namespace

LoadedPicture loadPicture(const PictureRequest& request)
{
    LoadedPicture answer;
    try {
        decodeInto(request, answer);
    } catch (const std::bad_alloc&) {
        answer = {};
        answer.reason = QStringLiteral("Not enough memory");
    } catch (...) {
        answer = {};
        answer.reason = QStringLiteral("Unexpected error while reading");
    }
    // Checked after every step, so a cancel that lands during any step, even one that ended in
    // success or in an error, yields only the cancelled answer, which PictureLoader drops.
    if (request.cancel.cancelled()) {
        answer = {};
        answer.cancelled = true;
        answer.reason = QStringLiteral("Cancelled");
    }
    return answer;
}

bool isPictureFile(const QString& file)
{
    return hasPictureReader(formatOfExtension(QFileInfo(file).suffix().toLower()));
}

bool LoadBitmap(const QString& file, QImage& bitmap, QString* reason)
{
    LoadedPicture answer = loadPicture({file, {}, {}});
    if (!answer.ok()) {
        if (reason)
            *reason = answer.reason;
        return false;
    }
    bitmap = std::move(answer.image);
    return true;
}
