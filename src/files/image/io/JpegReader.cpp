#include "image/io/JpegReader.h"

#include "cancel/CancelToken.h"
#include "image/color/CmykConversion.h"
#include "image/common/FailureReason.h"
#include "image/common/ImageLimits.h"
#include "image/io/JpegDeviceSource.h"
#include "image/io/JpegErrorManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Output order matching Format_RGB32 in memory; the alpha variant guarantees the 0xFF byte.
constexpr J_COLOR_SPACE kRgb32ColorSpace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

constexpr int kRowsBetweenCancelChecks = 16;
constexpr qint64 kCoefficientBytesPerBlock = DCTSIZE2 * sizeof(JCOEF);

// Where the compressed data come from: a device, or bytes in memory.
struct DecodeInput {
    QIODevice* device = nullptr;
    const uchar* data = nullptr;
    qint64 size = 0; // bytes in all; -1 when the device cannot say
};

struct DecodeRequest {
    DecodeInput input;
    QSize box; // empty: full size
    qint64 maxRasterBytes;
    const CancelToken* cancel;
};

// What a failed decode reports; filled before the jump back, read after it.
struct DecodeFailure {
    char message[JMSG_LENGTH_MAX] = {};
    qint64 width = 0;
    qint64 height = 0;
    bool tooLarge = false;
    bool noMemory = false;
    bool cancelled = false;
};

QString reasonOf(const DecodeFailure& failure, qint64 maxRasterBytes)
{
    if (failure.tooLarge)
        return tooLargeReason(failure.width, failure.height, maxRasterBytes);
    if (failure.noMemory)
        return QStringLiteral("Not enough memory for the image");
    if (failure.cancelled)
        return QStringLiteral("Cancelled");
    return QString::fromLatin1(failure.message);
}

bool isCmyk(J_COLOR_SPACE space)
{
    return space == JCS_CMYK || space == JCS_YCCK;
}

// DCT scale numerator over 8 whose output still covers the picture fitted into the box.
unsigned scaleNumerator(unsigned width, unsigned height, QSize box)
{
    if (box.isEmpty())
        return 8;
    const double fit = std::min({double(box.width()) / width, double(box.height()) / height, 1.0});
    return std::clamp(unsigned(std::ceil(fit * 8.0)), 1u, 8u);
}

qint64 blockCount(const jpeg_decompress_struct& cinfo)
{
    qint64 blocks = 0;
    for (int i = 0; i < cinfo.num_components; ++i)
        blocks += qint64(cinfo.comp_info[i].width_in_blocks) * cinfo.comp_info[i].height_in_blocks;
    return blocks;
}

// Every block starts with a Huffman code of at least one bit; arithmetic coding has no such floor.
bool tooShortForBlocks(const jpeg_decompress_struct& cinfo, qint64 inputBytes)
{
    return !cinfo.arith_code && inputBytes >= 0 && inputBytes < blockCount(cinfo) / 8;
}

// Progressive and multi-scan files are decoded through a whole-picture coefficient buffer.
qint64 workingBytes(const jpeg_decompress_struct& cinfo)
{
    const qint64 raster = qint64(cinfo.output_width) * cinfo.output_height * 4;
    if (!cinfo.progressive_mode && cinfo.comps_in_scan >= cinfo.num_components)
        return raster;
    return raster + blockCount(cinfo) * kCoefficientBytesPerBlock;
}

// Adobe writes CMYK inverted (0 = full ink); plain CMYK stores ink amounts directly.
void cmykRowToRgb32(uchar* row, int width, bool adobeInverted)
{
    QRgb* out = reinterpret_cast<QRgb*>(row);
    for (int x = 0; x < width; ++x) {
        uint c = row[4 * x], m = row[4 * x + 1], y = row[4 * x + 2], k = row[4 * x + 3];
        if (!adobeInverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[x] = qRgb(int((c * k + 127) / 255), int((m * k + 127) / 255), int((y * k + 127) / 255));
    }
}

// A component decoded at 1/8 of its size makes one pixel of each block from its DC coefficient
// alone. A progressive file whose components include such one is read only until the coefficients
// every component uses are in: the picture is then exactly what the whole file would give.
bool readsEarlyScansOnly(const jpeg_decompress_struct& cinfo)
{
    if (!cinfo.progressive_mode)
        return false;
    for (int c = 0; c < cinfo.num_components; ++c) {
        if (cinfo.comp_info[c].DCT_scaled_size == 1)
            return true;
    }
    return false;
}

bool usedCoefficientsComplete(const jpeg_decompress_struct& cinfo)
{
    for (int c = 0; c < cinfo.num_components; ++c) {
        const int used = cinfo.comp_info[c].DCT_scaled_size == 1 ? 1 : DCTSIZE2;
        for (int k = 0; k < used; ++k) {
            if (cinfo.coef_bits[c][k] != 0)
                return false;
        }
    }
    return true;
}

// A progressive AC scan holds one component; one decoded at 1/8 never uses it.
bool scanIsUnused(const jpeg_decompress_struct& cinfo)
{
    return cinfo.Ss > 0 && cinfo.comps_in_scan == 1 && cinfo.cur_comp_info[0]->DCT_scaled_size == 1;
}

bool endsEntropyData(int code)
{
    const bool stuffedZero = code == 0;
    const bool restart = code >= JPEG_RST0 && code <= JPEG_RST0 + 7;
    return !stuffedZero && !restart && code != 0xFF;
}

// Moves the data source past the current scan's coded data to the marker that ends it and hands
// that marker to libjpeg, as its entropy decoder does on meeting one: the scan's blocks are left
// as they were, without a bit decoded. A file that ends first fails as a short file does.
void passOverScanData(jpeg_decompress_struct& cinfo)
{
    jpeg_source_mgr& source = *cinfo.src;
    bool afterFF = false;
    for (;;) {
        if (source.bytes_in_buffer == 0 && !source.fill_input_buffer(&cinfo))
            return;
        const JOCTET* p = source.next_input_byte;
        const JOCTET* const end = p + source.bytes_in_buffer;
        while (p < end) {
            if (afterFF) {
                const int code = *p++;
                afterFF = code == 0xFF;
                if (endsEntropyData(code)) {
                    source.next_input_byte = p;
                    source.bytes_in_buffer = size_t(end - p);
                    cinfo.unread_marker = code;
                    return;
                }
                continue;
            }
            const auto* mark = static_cast<const JOCTET*>(std::memchr(p, 0xFF, size_t(end - p)));
            p = mark ? mark + 1 : end;
            afterFF = mark != nullptr;
        }
        source.next_input_byte = end;
        source.bytes_in_buffer = 0;
    }
}

// Scans are taken until one ends with the used coefficients known to their last bit, or the file
// ends; the scans of unused coefficients are passed over undecoded.
void consumeUsedScans(jpeg_decompress_struct& cinfo)
{
    for (;;) {
        const int status = jpeg_consume_input(&cinfo);
        if (status == JPEG_REACHED_EOI || status == JPEG_SUSPENDED)
            return;
        if (status == JPEG_REACHED_SOS && scanIsUnused(cinfo))
            passOverScanData(cinfo);
        if (status == JPEG_SCAN_COMPLETED && usedCoefficientsComplete(cinfo))
            return;
    }
}

// What a decode keeps beside libjpeg's own state; it lives in the caller, past every jump back.
struct DecodeState {
    JpegDeviceSource source;
    std::optional<CmykConversion> cmykProfile;
    std::vector<uchar> cmykRow;
};

// The embedded ICC profile, from the APP2 markers libjpeg was told to keep.
QByteArray embeddedProfile(jpeg_decompress_struct& cinfo)
{
    JOCTET* data = nullptr;
    unsigned int length = 0;
    if (!jpeg_read_icc_profile(&cinfo, &data, &length))
        return {};
    QByteArray profile(reinterpret_cast<const char*>(data), qsizetype(length));
    std::free(data);
    return profile;
}

// CMYK through the file's profile (or the standard one); the plain formula when there is none.
void convertCmykRow(DecodeState& state, uchar* row, int width, bool adobeInverted)
{
    if (!state.cmykProfile) {
        cmykRowToRgb32(row, width, adobeInverted);
        return;
    }
    state.cmykRow.assign(row, row + qsizetype(width) * 4);
    state.cmykProfile->convertRow(state.cmykRow.data(), reinterpret_cast<QRgb*>(row), width);
}

// All C++ objects live in the caller: libjpeg errors longjmp back here past C frames only.
bool decode(jpeg_decompress_struct& cinfo, DecodeState& state, const DecodeRequest& request, QImage& image,
            DecodeFailure& failure)
{
    JpegErrorManager errors;
    cinfo.err = initJpegErrorManager(errors);
    if (setjmp(errors.jump)) {
        std::memcpy(failure.message, errors.message, sizeof failure.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    if (request.input.device)
        useJpegDeviceSource(cinfo, state.source, *request.input.device);
    else
        jpeg_mem_src(&cinfo, request.input.data, static_cast<unsigned long>(request.input.size));
    cinfo.mem->max_memory_to_use = long(std::min<qint64>(request.maxRasterBytes, LONG_MAX));
    jpeg_save_markers(&cinfo, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    if (tooShortForBlocks(cinfo, request.input.size)) {
        std::snprintf(failure.message, sizeof failure.message, "Premature end of JPEG file");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const bool cmyk = isCmyk(cinfo.jpeg_color_space);
    if (cmyk)
        state.cmykProfile = CmykConversion::make(embeddedProfile(cinfo), cinfo.saw_Adobe_marker);
    cinfo.out_color_space = cmyk ? JCS_CMYK : kRgb32ColorSpace;
    cinfo.scale_num = scaleNumerator(cinfo.image_width, cinfo.image_height, request.box);
    cinfo.scale_denom = 8;
    jpeg_calc_output_dimensions(&cinfo);
    if (!fitsImageAllocationLimit(cinfo.output_width, cinfo.output_height, request.maxRasterBytes)
        || workingBytes(cinfo) > request.maxRasterBytes) {
        failure.width = cinfo.image_width;
        failure.height = cinfo.image_height;
        failure.tooLarge = true;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    if (image.isNull()) {
        failure.noMemory = true;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const bool earlyScans = readsEarlyScansOnly(cinfo);
    cinfo.buffered_image = earlyScans;
    cinfo.do_block_smoothing = !earlyScans;
    jpeg_start_decompress(&cinfo);
    if (earlyScans) {
        consumeUsedScans(cinfo);
        jpeg_start_output(&cinfo, cinfo.input_scan_number);
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        if (cinfo.output_scanline % kRowsBetweenCancelChecks == 0 && request.cancel && request.cancel->cancelled()) {
            failure.cancelled = true;
            jpeg_destroy_decompress(&cinfo);
            return false;
        }
        JSAMPROW row = image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk)
            convertCmykRow(state, row, image.width(), cinfo.saw_Adobe_marker);
    }
    // Read to its early scans, the rest of the file is never needed.
    if (!earlyScans)
        jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// All C++ objects live in the caller, as for decode().
bool readHeader(jpeg_decompress_struct& cinfo, JpegDeviceSource& source, QIODevice& device, QSize& size)
{
    JpegErrorManager errors;
    cinfo.err = initJpegErrorManager(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    useJpegDeviceSource(cinfo, source, device);
    jpeg_read_header(&cinfo, TRUE);
    size = QSize(int(cinfo.image_width), int(cinfo.image_height));
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool decodeRequest(const DecodeRequest& request, QImage& bitmap, QString* reason)
{
    if (request.input.size == 0)
        return failWith(reason, "Empty JPEG file");
    jpeg_decompress_struct cinfo;
    DecodeState state;
    QImage image;
    DecodeFailure failure;
    if (!decode(cinfo, state, request, image, failure))
        return failWith(reason, reasonOf(failure, request.maxRasterBytes));
    bitmap = image;
    return true;
}

} // namespace

bool readJpeg(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes, QSize box,
              const CancelToken* cancel)
{
    const qint64 size = device.isSequential() ? -1 : device.size() - device.pos();
    return decodeRequest({{&device, nullptr, size}, box, maxRasterBytes, cancel}, bitmap, reason);
}

bool readJpegData(const uchar* data, qint64 size, QImage& bitmap, QString* reason, qint64 maxRasterBytes)
{
    return decodeRequest({{nullptr, data, size}, {}, maxRasterBytes, nullptr}, bitmap, reason);
}

QSize readJpegSize(QIODevice& device)
{
    jpeg_decompress_struct cinfo;
    JpegDeviceSource source;
    QSize size;
    return readHeader(cinfo, source, device, size) ? size : QSize();
}
