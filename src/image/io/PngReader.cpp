/*
 * Decodes a PNG from a QIODevice into a Format_RGB32 raster in two phases, each behind its own
 * setjmp. First the header is read and libpng is told to expand, scale and composite every pixel
 * format to B, G, R, 0xFF bytes. Then, once the raster is allocated against the size limit, every
 * row of every interlace pass is read straight into it. libpng errors land in onError, which
 * records the message in the shared PngContext and longjmps back, and that message then becomes
 * the failure reason.
 */
#include "image/io/PngReader.h"

#include "image/io/ImageLimits.h"
#include "image/io/FailureReason.h"

#include <QFile>

#include <png.h>

#include <cstring>

namespace {

constexpr int kSignatureSize = 8;

// Reached from libpng's callbacks, which leave by longjmp: plain data only.
struct PngContext {
    QIODevice* device = nullptr;
    char error[256] = {};
};

PngContext* contextOf(png_structp png)
{
    return static_cast<PngContext*>(png_get_io_ptr(png));
}

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    PngContext* context = static_cast<PngContext*>(png_get_error_ptr(png));
    // The buffer starts zeroed and at most size-1 bytes are copied, so the text always stays
    // terminated.
    std::strncpy(context->error, message ? message : "PNG error", sizeof context->error - 1);
    png_longjmp(png, 1);
}

// Warnings are dropped; only errors stop the read.
void onWarning(png_structp, png_const_charp)
{
}

void readData(png_structp png, png_bytep data, png_size_t length)
{
    const qint64 got = contextOf(png)->device->read(reinterpret_cast<char*>(data), qint64(length));
    // A short read raises a libpng error, so a cut-off file fails instead of going on with a
    // partly filled buffer.
    if (got != qint64(length))
        png_error(png, "PNG file is truncated");
}

struct PngHandles {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngHandles() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Sets the transforms that give B, G, R, 0xFF bytes with alpha composited over white.
void setTransforms(png_structp png, png_infop info)
{
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    // This is taken before any transform so that a tRNS chunk counts too; it decides whether to
    // composite over white.
    const bool transparent = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_scale_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    if (transparent) {
        png_color_16 white{};
        white.red = white.green = white.blue = white.gray = 255;
        // Compositing over white removes the alpha the earlier steps produced, so the filler below
        // supplies the fourth byte. For example, 16-bit grey with alpha becomes 8-bit, then RGB,
        // then opaque B, G, R, 0xFF.
        png_set_background_fixed(png, &white, PNG_BACKGROUND_GAMMA_SCREEN, 0, PNG_FP_1);
    }
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
}

// Phase one: the header, checked, and the transforms. No C++ object lives in this frame.
bool readHeader(PngHandles& handles, png_uint_32& width, png_uint_32& height, int& passes)
{
    if (setjmp(png_jmpbuf(handles.png)))
        return false;
    // libpng's own size cap is raised here; the raster size is checked against maxRasterBytes by
    // allocateRaster instead.
    png_set_user_limits(handles.png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_read_info(handles.png, handles.info);
    width = png_get_image_width(handles.png, handles.info);
    height = png_get_image_height(handles.png, handles.info);
    setTransforms(handles.png, handles.info);
    passes = png_set_interlace_handling(handles.png);
    png_read_update_info(handles.png, handles.info);
    // Four bytes per pixel proves the transforms reached the RGB32 layout; any other row size
    // fails as an unsupported format.
    return png_get_rowbytes(handles.png, handles.info) == png_size_t(width) * 4;
}

// Phase two: every pass of every row straight into the raster the caller owns.
bool readRows(PngHandles& handles, uchar* bits, qsizetype bytesPerLine, png_uint_32 height, int passes)
{
    if (setjmp(png_jmpbuf(handles.png)))
        return false;
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(handles.png, bits + qsizetype(y) * bytesPerLine, nullptr);
    }
    return true;
}

bool hasSignature(QIODevice& device)
{
    png_byte signature[kSignatureSize];
    return device.read(reinterpret_cast<char*>(signature), kSignatureSize) == kSignatureSize
        && png_sig_cmp(signature, 0, kSignatureSize) == 0;
}

} // namespace

bool readPng(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes)
{
    if (!hasSignature(device))
        return failWith(reason, "Not a PNG file");
    PngContext context;
    context.device = &device;
    PngHandles handles;
    handles.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &context, onError, onWarning);
    if (handles.png)
        handles.info = png_create_info_struct(handles.png);
    // A failed png_create_read_struct leaves info null too, so this one check covers both.
    if (!handles.info)
        return failWith(reason, "Not enough memory for the PNG reader");
    png_set_read_fn(handles.png, &context, readData);
    // hasSignature has already consumed these bytes from the device.
    png_set_sig_bytes(handles.png, kSignatureSize);
    png_uint_32 width = 0, height = 0;
    int passes = 1;
    if (!readHeader(handles, width, height, passes))
        return failWith(reason, *context.error ? context.error : "Unsupported PNG pixel format");
    QImage raster;
    if (!allocateRaster(width, height, maxRasterBytes, raster, reason))
        return false;
    if (!readRows(handles, raster.bits(), raster.bytesPerLine(), height, passes))
        return failWith(reason, context.error);
    // The caller's image changes only here, after every row was read.
    bitmap = std::move(raster);
    return true;
}

bool readPngFile(const QString& file, QImage& bitmap, QString* reason)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return failWith(reason, in.errorString());
    return readPng(in, bitmap, reason, imageAllocationLimit());
}
