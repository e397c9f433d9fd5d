/*
 * Decodes JPEG data with libjpeg into Format_RGB32, either at full size or with the DCT scaled
 * down to about a requested box. The public entry points build a DecodeRequest from a file
 * (memory-mapped when possible) or from memory. decodeRequest runs decode and turns a
 * DecodeFailure into the reason text. decode sets up the error jump, picks the output colour space
 * and scale, checks the size limit, then reads scanlines straight into the image.
 */
#include "image/io/JpegReader.h"

#include "image/io/FailureReason.h"
#include "image/io/ImageLimits.h"
#include "image/io/JpegErrorManager.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Output order matching Format_RGB32 in memory; the alpha variant guarantees the 0xFF byte.
constexpr J_COLOR_SPACE kRgb32ColorSpace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

struct DecodeRequest {
    const uchar* data;
    unsigned long size;
    int maxWidth; // 0: full size
    int maxHeight;
    qint64 maxRasterBytes;
};

// What a failed decode reports; filled before the jump back, read after it.
struct DecodeFailure {
    // libjpeg's formatted error text; empty when the failure was one of the flags below.
    char message[JMSG_LENGTH_MAX] = {};
    qint64 width = 0;
    qint64 height = 0;
    bool tooLarge = false;
    bool noMemory = false;
};

QString reasonOf(const DecodeFailure& failure, qint64 maxRasterBytes)
{
    if (failure.tooLarge)
        return tooLargeReason(failure.width, failure.height, maxRasterBytes);
    if (failure.noMemory)
        return QStringLiteral("Not enough memory for the image");
    return QString::fromLatin1(failure.message);
}

bool isCmyk(J_COLOR_SPACE space)
{
    return space == JCS_CMYK || space == JCS_YCCK;
}

// DCT scale numerator over 8 whose output still covers the picture fitted into the box.
unsigned scaleNumerator(unsigned width, unsigned height, int maxWidth, int maxHeight)
{
    if (maxWidth <= 0 || maxHeight <= 0)
        return 8;
    // 4000×3000 into 800×600 gives fit = 0.2 and ceil(1.6) = 2, so 2/8 scaling yields 1000×750,
    // never smaller than the box; pictures already inside the box stay at 8/8.
    const double fit = std::min({double(maxWidth) / width, double(maxHeight) / height, 1.0});
    return std::clamp(unsigned(std::ceil(fit * 8.0)), 1u, 8u);
}

// Adobe writes CMYK inverted (0 = full ink); plain CMYK stores ink amounts directly.
void cmykRowToRgb32(uchar* row, int width, bool adobeInverted)
{
    QRgb* out = reinterpret_cast<QRgb*>(row);
    for (int x = 0; x < width; ++x) {
        // Each pixel's four CMYK bytes are read before its QRgb is written over the same four
        // bytes, so the row converts in place.
        uint c = row[4 * x], m = row[4 * x + 1], y = row[4 * x + 2], k = row[4 * x + 3];
        if (!adobeInverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // Each channel is scaled by the inverted black: with no ink (all 255 after inversion),
        // (255 × 255 + 127) / 255 = 255, which is white.
        out[x] = qRgb(int((c * k + 127) / 255), int((m * k + 127) / 255), int((y * k + 127) / 255));
    }
}

// All C++ objects live in the caller: libjpeg errors longjmp back here past C frames only.
bool decode(jpeg_decompress_struct& cinfo, const DecodeRequest& request, QImage& image, DecodeFailure& failure)
{
    JpegErrorManager errors;
    cinfo.err = initJpegErrorManager(errors);
    // setjmp returns non-zero when a libjpeg error jumps back; the object is destroyed and the
    // message kept.
    if (setjmp(errors.jump)) {
        std::memcpy(failure.message, errors.message, sizeof failure.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, request.data, request.size);
    jpeg_read_header(&cinfo, TRUE);
    const bool cmyk = isCmyk(cinfo.jpeg_color_space);
    // CMYK is requested raw and converted row by row below; everything else comes straight out in
    // the byte order of Format_RGB32.
    cinfo.out_color_space = cmyk ? JCS_CMYK : kRgb32ColorSpace;
    cinfo.scale_num = scaleNumerator(cinfo.image_width, cinfo.image_height, request.maxWidth, request.maxHeight);
    cinfo.scale_denom = 8;
    jpeg_calc_output_dimensions(&cinfo);
    // The limit is checked on the scaled output, so a huge file can still be shown reduced when a
    // box is given.
    if (!fitsImageAllocationLimit(cinfo.output_width, cinfo.output_height, request.maxRasterBytes)) {
        failure = {{}, cinfo.output_width, cinfo.output_height, true, false};
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    if (image.isNull()) {
        failure.noMemory = true;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Each scanline is decoded directly into the image's row; output_scanline advances after
        // the read.
        JSAMPROW row = image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk)
            cmykRowToRgb32(row, image.width(), cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool decodeRequest(const DecodeRequest& request, QImage& bitmap, QString* reason)
{
    if (request.size == 0)
        return failWith(reason, "Empty JPEG file");
    jpeg_decompress_struct cinfo;
    QImage image;
    DecodeFailure failure;
    if (!decode(cinfo, request, image, failure))
        return failWith(reason, reasonOf(failure, request.maxRasterBytes));
    bitmap = image;
    return true;
}

bool decodeFile(const QString& file, QImage& bitmap, int maxWidth, int maxHeight, QString* reason)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return failWith(reason, in.errorString());
    QByteArray contents;
    // A zero-length file is not mapped; it falls through to readAll, giving size 0 and the "Empty
    // JPEG file" reason.
    const uchar* data = in.size() > 0 ? in.map(0, in.size()) : nullptr;
    if (!data) {
        contents = in.readAll();
        data = reinterpret_cast<const uchar*>(contents.constData());
    }
    const DecodeRequest request{data, static_cast<unsigned long>(in.size()), maxWidth, maxHeight,
                                imageAllocationLimit()};
    return decodeRequest(request, bitmap, reason);
}

} // namespace

bool readJpegFile(const QString& file, QImage& bitmap, QString* reason)
{
    return decodeFile(file, bitmap, 0, 0, reason);
}

bool readJpegData(const uchar* data, qint64 size, QImage& bitmap, QString* reason, qint64 maxRasterBytes)
{
    return decodeRequest({data, static_cast<unsigned long>(size), 0, 0, maxRasterBytes}, bitmap, reason);
}

bool LoadJpegScaled(const QString& file, QImage& bitmap, int maxWidth, int maxHeight)
{
    try {
        // Clamping to at least 1 keeps scaling on, since 0 in a request means full size; any
        // exception becomes a failed load.
        return decodeFile(file, bitmap, std::max(maxWidth, 1), std::max(maxHeight, 1), nullptr);
    } catch (...) {
        return false;
    }
}
