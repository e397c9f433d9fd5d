/*
 * Turns a camera RAW file held in memory into an upright Format_RGB32 picture, choosing between
 * LibRaw's development and the camera's embedded preview. readRaw reads the encoded bytes and
 * opens them in a RawFile; when LibRaw refuses the file, it falls back to the largest embedded
 * JPEG. Otherwise developedOrPreview takes the preview first and uses it when it serves the box,
 * measured in stored orientation. Failing that it develops, and falls back to the preview when
 * development fails, unless the read was cancelled. ReadOutcome tells the caller when a preview
 * stood in and why. RawFile keeps the byte array for as long as LibRaw reads from it.
 */
#include "image/io/RawReader.h"

#include "cancel/CancelToken.h"
#include "image/common/EncodedBytes.h"
#include "image/common/FailureReason.h"
#include "image/common/PreviewFit.h"
#include "image/io/EmbeddedJpegScan.h"
#include "image/io/JpegReader.h"
#include "image/meta/ExifOrientation.h"

#include <QBuffer>

#include <libraw/libraw.h>

#include <memory>

namespace {

// LibRaw keeps where the raw data start to itself; a subclass may ask.
class RawDecoder : public LibRaw {
public:
    // Used by dataCanBeReal to count the file bytes that follow the start of the raw data.
    qint64 dataOffset() const { return qint64(libraw_internal_data.unpacker_data.data_offset); }
};

struct ProcessedImageDeleter {
    // Memory made by dcraw_make_mem_thumb and dcraw_make_mem_image goes back through LibRaw's own
    // release.
    void operator()(libraw_processed_image_t* image) const { LibRaw::dcraw_clear_mem(image); }
};
using ProcessedImage = std::unique_ptr<libraw_processed_image_t, ProcessedImageDeleter>;

QString librawReason(int code)
{
    return QString::fromLatin1(LibRaw::strerror(code));
}

// LibRaw's flip: 3 half turn, 5 quarter turn counter-clockwise, 6 clockwise.
int exifOrientationOf(int flip)
{
    // Any other flip value, including 0, counts as upright.
    switch (flip) {
    case 3:
        return 3;
    case 5:
        return 8;
    case 6:
        return 6;
    default:
        return kExifUpright;
    }
}

int cancelWhenAsked(void* data, enum LibRaw_progress, int, int)
{
    // LibRaw calls this during processing, and a nonzero return asks it to stop. With no token, it
    // never stops.
    const auto* cancel = static_cast<const CancelToken*>(data);
    return cancel && cancel->cancelled() ? 1 : 0;
}

QImage imageFromBitmap(const libraw_processed_image_t& bitmap)
{
    // Only 8-bit three-channel output is taken; anything else gives a null image, which callers
    // treat as failure.
    if (bitmap.colors != 3 || bitmap.bits != 8)
        return {};
    QImage rgb(bitmap.data, bitmap.width, bitmap.height, bitmap.width * 3, QImage::Format_RGB888);
    // The wrapping QImage only borrows LibRaw's memory; the conversion yields an image with its
    // own pixels before that memory is released.
    return rgb.convertToFormat(QImage::Format_RGB32);
}

QImage imageFromProcessed(const libraw_processed_image_t& processed, qint64 maxRasterBytes)
{
    if (processed.type == LIBRAW_IMAGE_BITMAP)
        return imageFromBitmap(processed);
    QImage decoded;
    if (!readJpegData(processed.data, processed.data_size, decoded, nullptr, maxRasterBytes))
        return {};
    return decoded;
}

// A picture that is black from edge to edge is what LibRaw makes of data that are not there.
bool allBlack(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The top byte is masked off, so only the colour bits are tested; the first non-black
            // pixel ends the scan.
            if ((row[x] & 0xFFFFFF) != 0)
                return false;
        }
    }
    return true;
}

// Stripped files keep a stub of a few pixels where the preview was; it shows nothing of the photo.
bool showsSomething(const QImage& preview)
{
    constexpr int kSmallestPreview = 64;
    // A 160x120 preview passes; a 48x32 stub does not.
    return qMax(preview.width(), preview.height()) >= kSmallestPreview;
}

class RawFile {
public:
    RawFile(qint64 maxRasterBytes, const CancelToken* cancel)
        : maxRasterBytes_(maxRasterBytes)
    {
        // The token is passed as LibRaw's untyped user data; cancelWhenAsked only reads it.
        decoder_.set_progress_handler(cancelWhenAsked, const_cast<void*>(static_cast<const void*>(cancel)));
        // LibRaw is asked not to turn the picture; readRaw applies the orientation itself, after
        // the choice between preview and development.
        decoder_.imgdata.params.user_flip = 0;
        // Twice the raster limit in MiB, never below 64: a 256 MiB limit allows 512.
        decoder_.imgdata.params.max_raw_memory_mb = unsigned(qMax<qint64>(64, (maxRasterBytes * 2) >> 20));
    }

    bool open(const QByteArray& bytes, QString* reason)
    {
        bytes_ = bytes;
        // LibRaw reads from bytes_, which this object keeps.
        const int code = decoder_.open_buffer(const_cast<char*>(bytes_.constData()), size_t(bytes_.size()));
        if (code != LIBRAW_SUCCESS)
            return failWith(reason, librawReason(code));
        return true;
    }

    int orientation() const { return exifOrientationOf(decoder_.imgdata.sizes.flip); }

    // The developed picture's size as stored, before the orientation.
    QSize sensorSize() const { return {decoder_.imgdata.sizes.width, decoder_.imgdata.sizes.height}; }

    // The camera's own preview, as LibRaw finds it or, failing that, as the bytes hold it.
    QImage preview()
    {
        // LibRaw's own thumbnail comes first. A failure there, or a stub, falls through to
        // scanning the bytes for embedded JPEGs.
        if (decoder_.unpack_thumb() == LIBRAW_SUCCESS) {
            int code = LIBRAW_SUCCESS;
            const ProcessedImage processed(decoder_.dcraw_make_mem_thumb(&code));
            if (processed) {
                QImage image = imageFromProcessed(*processed, maxRasterBytes_);
                if (!image.isNull() && showsSomething(image))
                    return image;
            }
        }
        QImage found = largestEmbeddedJpeg(bytes_, maxRasterBytes_);
        return showsSomething(found) ? found : QImage();
    }

    QImage develop(bool halfSize, QString* reason)
    {
        // Checked before unpack, so cut or stripped files fail without LibRaw's work.
        if (!dataCanBeReal())
            return fail(reason, "The file holds no complete raw data");
        const QSize size = sensorSize();
        // Checked on the full sensor size even for a half-size development: 6000x4000 at 4 bytes
        // needs 96,000,000 bytes within the limit.
        if (qint64(size.width()) * size.height() * 4 > maxRasterBytes_)
            return fail(reason, "Picture too large to open");
        libraw_output_params_t& params = decoder_.imgdata.params;
        params.use_camera_wb = 1;
        params.output_color = 1;
        params.output_bps = 8;
        params.half_size = halfSize ? 1 : 0;
        // An error from either step is reported with LibRaw's text.
        int code = decoder_.unpack();
        if (code == LIBRAW_SUCCESS)
            code = decoder_.dcraw_process();
        if (code != LIBRAW_SUCCESS)
            return fail(reason, librawReason(code));
        const ProcessedImage processed(decoder_.dcraw_make_mem_image(&code));
        if (!processed)
            return fail(reason, librawReason(code));
        QImage developed = imageFromBitmap(*processed);
        // An all-black result counts as failed, so developedOrPreview can fall back to the
        // preview.
        if (developed.isNull() || allBlack(developed))
            return fail(reason, "The raw data develop into nothing");
        return developed;
    }

private:
    static QImage fail(QString* reason, const char* text)
    {
        failWith(reason, text);
        return {};
    }

    static QImage fail(QString* reason, const QString& text)
    {
        failWith(reason, text);
        return {};
    }

    // Half a bit for each sensor pixel is less than any camera's lossless compression leaves;
    // files cut or stripped of their data fall far below it.
    bool dataCanBeReal() const
    {
        const libraw_image_sizes_t& sizes = decoder_.imgdata.sizes;
        const qint64 pixels = qint64(sizes.raw_width) * sizes.raw_height;
        const qint64 offset = decoder_.dataOffset();
        // A 6000x4000 sensor needs at least 1,500,000 bytes after the data offset. An offset past
        // the file's end makes the difference negative and fails.
        return pixels > 0 && offset >= 0 && bytes_.size() - offset >= pixels / 16;
    }

    RawDecoder decoder_;
    QByteArray bytes_;
    qint64 maxRasterBytes_;
};

bool halfSizeServes(QSize sensor, QSize box)
{
    // A sensor of 6000x4000 with a box of 2000x1500 qualifies: the half-size 3000x2000 still
    // covers the box.
    return !box.isEmpty() && box.width() * 2 <= sensor.width() && box.height() * 2 <= sensor.height();
}

// A file LibRaw cannot open may still hold the camera's preview; a TIFF-structured one says how
// it is turned in its first directory.
bool readUnopenedPreview(const QByteArray& bytes, qint64 maxRasterBytes, QImage& bitmap)
{
    QImage preview = largestEmbeddedJpeg(bytes, maxRasterBytes);
    if (preview.isNull() || !showsSomething(preview))
        return false;
    // QBuffer needs a non-const array, so it reads from this copy.
    QByteArray file = bytes;
    QBuffer device(&file);
    device.open(QIODevice::ReadOnly);
    orientUpright(preview, readExifOrientation(device));
    bitmap = std::move(preview);
    return true;
}

QImage developedOrPreview(RawFile& raw, QSize storedBox, const CancelToken* cancel, ReadOutcome& outcome,
                          QString* reason)
{
    // Taken first in every case, so it is at hand as a fallback when development fails.
    QImage preview = raw.preview();
    if (!storedBox.isEmpty() && !preview.isNull() && previewServes(preview.size(), raw.sensorSize(), storedBox)) {
        outcome.standIn = true;
        return preview;
    }
    QString why;
    // The failure text is kept aside, to become either the reason or the outcome's note.
    QImage developed = raw.develop(halfSizeServes(raw.sensorSize(), storedBox), &why);
    if (!developed.isNull())
        return developed;
    // A cancelled read fails even when a preview exists.
    if (preview.isNull() || (cancel && cancel->cancelled())) {
        failWith(reason, why);
        return {};
    }
    outcome = {true, why};
    return preview;
}

} // namespace

bool readRaw(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes, QSize box,
             const CancelToken* cancel, ReadOutcome* outcome)
{
    QByteArray bytes;
    if (!readEncodedBytes(device, encodedBytesLimit(maxRasterBytes), bytes, reason))
        return false;
    RawFile raw(maxRasterBytes, cancel);
    QString openFailure;
    if (!raw.open(bytes, &openFailure)) {
        if (!readUnopenedPreview(bytes, maxRasterBytes, bitmap))
            return failWith(reason, openFailure);
        // The preview stood in because LibRaw could not open the file.
        if (outcome)
            *outcome = {true, openFailure};
        return true;
    }
    const int orientation = raw.orientation();
    ReadOutcome result;
    // Preview and development both work in stored orientation. For a quarter-turned file, a
    // 400x300 box is tried as 300x400.
    QImage image =
        developedOrPreview(raw, transposesPicture(orientation) ? box.transposed() : box, cancel, result, reason);
    if (image.isNull())
        return false;
    orientUpright(image, orientation);
    bitmap = std::move(image);
    // The outcome is written only on success.
    if (outcome)
        *outcome = result;
    return true;
}

QSize readRawSize(QIODevice& device, qint64 maxFileBytes)
{
    QByteArray bytes;
    // maxFileBytes serves both as the read limit and as RawFile's raster limit; only the header is
    // parsed.
    RawFile raw(maxFileBytes, nullptr);
    if (!readEncodedBytes(device, maxFileBytes, bytes, nullptr) || !raw.open(bytes, nullptr))
        return {};
    return transposesPicture(raw.orientation()) ? raw.sensorSize().transposed() : raw.sensorSize();
}
