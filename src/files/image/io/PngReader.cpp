/*
 * Decodes PNG bytes through libpng into a Format_RGB32 raster, either at full size or reduced
 * through a RowReducer. readPng checks the signature and then runs three setjmp-guarded phases in
 * order. readHeader picks how rows are converted and either sets libpng's transforms or builds a
 * colour table. startRows lets libpng size its row buffers, and readRows or readReducedRows pulls
 * every row. Between the phases it checks the raster size limit and whether the remaining bytes
 * could inflate to the stored pixels, so the row buffer and raster are allocated only after those
 * checks pass. libpng errors reach the shared PngContext through onError, which copies the message
 * before jumping back, and readPng turns that text into the failure reason.
 */
#include "image/io/PngReader.h"

#include "image/common/FailureReason.h"
#include "image/common/ImageLimits.h"
#include "image/io/OverWhite.h"
#include "image/io/RowPixels.h"
#include "image/io/RowReducer.h"

#include <QFile>

#include <png.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr int kSignatureSize = 8;
// Used both by readData on a short read and by readPng when the bytes left cannot hold the pixels.
constexpr char kTruncated[] = "PNG file is truncated";

// Deflate spends at least two bits on a match of at most 258 bytes: no stream expands more than
// 1032 times.
constexpr qint64 kDeflateMaxRatio = 1032;

// Reached from libpng's callbacks, which leave by longjmp: plain data only.
struct PngContext {
    QIODevice* device = nullptr;
    // A fixed array, so onError can fill it without constructing any object. It starts zeroed, so
    // it reads as empty until libpng reports an error, and readPng checks for that after
    // startRows.
    char error[256] = {};
};

PngContext* contextOf(png_structp png)
{
    // The io pointer set by png_set_read_fn is the same PngContext that png_create_read_struct was
    // given as its error pointer.
    return static_cast<PngContext*>(png_get_io_ptr(png));
}

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    PngContext* context = static_cast<PngContext*>(png_get_error_ptr(png));
    // Copying at most 255 bytes leaves the zeroed last byte in place, so the text stays terminated
    // even for a long message. The jump then returns to the setjmp of whichever phase is running.
    std::strncpy(context->error, message ? message : "PNG error", sizeof context->error - 1);
    png_longjmp(png, 1);
}

// Warnings are dropped: they neither print nor fail the read.
void onWarning(png_structp, png_const_charp)
{
}

void readData(png_structp png, png_bytep data, png_size_t length)
{
    const qint64 got = contextOf(png)->device->read(reinterpret_cast<char*>(data), qint64(length));
    // A short read, at the device's end or on its error, becomes a libpng error and leaves the
    // current phase through onError.
    if (got != qint64(length))
        png_error(png, kTruncated);
}

// How stored rows become raster rows. Non-interlaced 8-bit-or-less palette and grey rows are
// read as indices and mapped through `colours` (transparency already composited); 8-bit RGB and
// RGBA rows are read as stored and packed by our own loop; everything else goes through
// libpng's transforms straight into the raster.
enum class PngRows { Transformed, Indexed, Rgb, Rgba };

// storedPixelBits is bit depth times channels as stored, before any transform: 24 for 8-bit RGB, 2
// for a 2-bit palette. colours is read only for Indexed rows.
struct PngLayout {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int storedPixelBits = 0;
    int passes = 1;
    PngRows rows = PngRows::Transformed;
    std::array<QRgb, 256> colours{};

    // The bytes per pixel in the buffer libpng fills after update_info. Indexed is 1 because
    // png_set_packing spreads sub-byte indices to one byte each. Transformed and Rgba are 4: the
    // transforms end in B, G, R, 0xFF, and RGBA is read as stored.
    size_t storedPixelBytes() const
    {
        switch (rows) {
        case PngRows::Indexed:
            return 1;
        case PngRows::Rgb:
            return 3;
        default:
            return 4;
        }
    }
};

// Frees both libpng structs on every return from readPng, including the early ones; info stays
// null when it was never created.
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
    // Decided from the stored colour type and tRNS chunk before any transform is set, because the
    // expansions below change what libpng reports.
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
        // The white is given in the output's own terms (need_expand 0) with gamma 1.0, so each
        // channel composites against 255 after the 16-to-8 scaling.
        png_set_background_fixed(png, &white, PNG_BACKGROUND_GAMMA_SCREEN, 0, PNG_FP_1);
    }
    png_set_bgr(png);
    // With BGR order and a trailing 0xFF filler, each pixel lands as the four bytes the raster
    // rows hold.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
}

// Entries past the palette's count stay black, so a stray index still maps to a colour. Entries
// past the tRNS count are opaque: with 16 colours and one alpha, only entry 0 is composited.
void takePalette(png_structp png, png_infop info, PngLayout& layout)
{
    png_colorp palette = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &palette, &count);
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
    layout.colours.fill(qRgb(0, 0, 0));
    for (int i = 0; i < count && i < 256; ++i) {
        const uint alpha = i < alphaCount ? alphas[i] : 255;
        layout.colours[size_t(i)] = rgbOverWhite(palette[i].red, palette[i].green, palette[i].blue, alpha);
    }
    // Unpacks 1-, 2- and 4-bit indices to one byte each, as mapIndices expects.
    png_set_packing(png);
}

// Grey of n bits scales to 0..255 as libpng's expansion does: v * 255 / (2^n - 1), exact.
void takeGreyLevels(png_structp png, int bitDepth, PngLayout& layout)
{
    // For 2-bit grey, top is 3 and the levels are 0, 85, 170, 255; for 8-bit, top is 255 and the
    // table is the identity.
    const int top = (1 << bitDepth) - 1;
    layout.colours.fill(qRgb(0, 0, 0));
    for (int v = 0; v <= top; ++v) {
        const int grey = v * 255 / top;
        layout.colours[size_t(v)] = qRgb(grey, grey, grey);
    }
    png_set_packing(png);
}

PngRows chooseRows(png_structp png, png_infop info)
{
    // Adam7 rows and 16-bit samples always need libpng's transforms. Grey or RGB with a tRNS
    // colour key needs libpng to turn the key into alpha, and grey with alpha falls to the
    // default.
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || png_get_bit_depth(png, info) > 8)
        return PngRows::Transformed;
    const bool withTransparency = png_get_valid(png, info, PNG_INFO_tRNS);
    switch (png_get_color_type(png, info)) {
    case PNG_COLOR_TYPE_PALETTE:
        return PngRows::Indexed;
    case PNG_COLOR_TYPE_GRAY:
        return withTransparency ? PngRows::Transformed : PngRows::Indexed;
    case PNG_COLOR_TYPE_RGB:
        return withTransparency ? PngRows::Transformed : PngRows::Rgb;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        // Only 8-bit RGBA reaches here, since deeper samples returned above.
        return PngRows::Rgba;
    default:
        return PngRows::Transformed;
    }
}

// Phase one: the header and the transforms. No C++ object lives in this frame.
bool readHeader(PngHandles& handles, PngLayout& layout)
{
    // After a longjmp, layout may be partly filled; readPng then fails with the copied message.
    if (setjmp(png_jmpbuf(handles.png)))
        return false;
    // Raises libpng's width and height limits to the largest PNG allows; the real size limit is
    // applied afterwards by checkRasterSize.
    png_set_user_limits(handles.png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_read_info(handles.png, handles.info);
    layout.width = png_get_image_width(handles.png, handles.info);
    layout.height = png_get_image_height(handles.png, handles.info);
    layout.storedPixelBits = png_get_bit_depth(handles.png, handles.info) * png_get_channels(handles.png, handles.info);
    layout.rows = chooseRows(handles.png, handles.info);
    if (layout.rows == PngRows::Transformed)
        setTransforms(handles.png, handles.info);
    else if (layout.rows == PngRows::Indexed && png_get_color_type(handles.png, handles.info) == PNG_COLOR_TYPE_PALETTE)
        takePalette(handles.png, handles.info, layout);
    else if (layout.rows == PngRows::Indexed)
        takeGreyLevels(handles.png, png_get_bit_depth(handles.png, handles.info), layout);
    // Gives 7 for Adam7 and 1 otherwise. It is called before png_read_update_info in startRows, so
    // that libpng handles the passes.
    layout.passes = png_set_interlace_handling(handles.png);
    return true;
}

// The image data follow the header, so the rest of the file must inflate to at least the stored
// pixels (filter bytes and interlace padding only add to them).
bool fileCanHoldPixels(QIODevice& device, const PngLayout& layout)
{
    // Width 1000 at 24 bits gives 3000 bytes per row. Rounding down for sub-byte pixels and
    // leaving out filter bytes keep this a lower bound.
    const qint64 rowBytes = qint64(layout.width) * layout.storedPixelBits / 8;
    return canExpandTo(bytesLeft(device), kDeflateMaxRatio, rowBytes, layout.height);
}

// Phase two: libpng's row buffers, allocated only once the picture is known to fit.
bool startRows(PngHandles& handles, const PngLayout& layout)
{
    if (setjmp(png_jmpbuf(handles.png)))
        return false;
    // Applies the transforms chosen in readHeader and sizes libpng's row buffers.
    png_read_update_info(handles.png, handles.info);
    // Confirms libpng's row matches what the conversion expects: an 8-bit RGB row 100 wide must be
    // 300 bytes. A mismatch returns false with no libpng message, which readPng reports as an
    // unsupported pixel format.
    return png_get_rowbytes(handles.png, handles.info) == png_size_t(layout.width) * layout.storedPixelBytes();
}

void convertStoredRow(const PngLayout& layout, const uchar* stored, QRgb* out)
{
    switch (layout.rows) {
    case PngRows::Indexed:
        mapIndices(stored, out, qsizetype(layout.width), layout.colours.data());
        break;
    case PngRows::Rgb:
        packRgb(stored, out, qsizetype(layout.width));
        break;
    case PngRows::Rgba:
        packRgbaOverWhite(stored, out, qsizetype(layout.width));
        break;
    // libpng already wrote these rows into their destination.
    case PngRows::Transformed:
        break;
    }
}

// Phase three: every pass of every row straight into the raster the caller owns, or through the
// caller's one-row buffer where our own loop converts it.
bool readRows(PngHandles& handles, const PngLayout& layout, QImage& raster, uchar* stored)
{
    if (setjmp(png_jmpbuf(handles.png)))
        return false;
    // Interlaced files always take the Transformed branch, so the stored buffer only ever sees a
    // single pass. In the later passes libpng merges that pass's pixels into the row already in
    // the raster, which is why the same raster row is given again each pass.
    for (int pass = 0; pass < layout.passes; ++pass) {
        for (png_uint_32 y = 0; y < layout.height; ++y) {
            uchar* row = raster.scanLine(int(y));
            if (layout.rows == PngRows::Transformed) {
                png_read_row(handles.png, row, nullptr);
                continue;
            }
            png_read_row(handles.png, stored, nullptr);
            convertStoredRow(layout, stored, reinterpret_cast<QRgb*>(row));
        }
    }
    return true;
}

// The same, each row through the reducer instead.
bool readReducedRows(PngHandles& handles, const PngLayout& layout, RowReducer& reducer, uchar* stored)
{
    if (setjmp(png_jmpbuf(handles.png)))
        return false;
    // Runs only when passes is 1, so each row is read once, in order, and rowDone folds it in
    // before the next row is fetched.
    for (png_uint_32 y = 0; y < layout.height; ++y) {
        if (layout.rows == PngRows::Transformed) {
            png_read_row(handles.png, reinterpret_cast<uchar*>(reducer.row()), nullptr);
        } else {
            png_read_row(handles.png, stored, nullptr);
            convertStoredRow(layout, stored, reducer.row());
        }
        reducer.rowDone();
    }
    return true;
}

bool hasSignature(QIODevice& device)
{
    png_byte signature[kSignatureSize];
    // Consumes the eight signature bytes; libpng is told at readPng's set-up that they are gone.
    return device.read(reinterpret_cast<char*>(signature), kSignatureSize) == kSignatureSize
        && png_sig_cmp(signature, 0, kSignatureSize) == 0;
}

} // namespace

bool readPng(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes, QSize box)
{
    if (!hasSignature(device))
        return failWith(reason, "Not a PNG file");
    // Declared before handles, so it outlives the libpng structs that point at it.
    PngContext context;
    context.device = &device;
    PngHandles handles;
    handles.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &context, onError, onWarning);
    if (handles.png)
        handles.info = png_create_info_struct(handles.png);
    // Also covers a failed png_create_read_struct, since info is then never created.
    if (!handles.info)
        return failWith(reason, "Not enough memory for the PNG reader");
    png_set_read_fn(handles.png, &context, readData);
    png_set_sig_bytes(handles.png, kSignatureSize);
    PngLayout layout;
    if (!readHeader(handles, layout))
        return failWith(reason, context.error);
    // Runs before any row buffer or raster is allocated.
    if (!checkRasterSize(layout.width, layout.height, maxRasterBytes, reason))
        return false;
    if (!fileCanHoldPixels(device, layout))
        return failWith(reason, kTruncated);
    // An empty message means the row size check in startRows failed, not libpng.
    if (!startRows(handles, layout))
        return failWith(reason, *context.error ? context.error : "Unsupported PNG pixel format");
    // Sized width times 1, 3 or 4 bytes only when our own loop converts rows. For Transformed it
    // is empty and its pointer goes unused.
    std::vector<uchar> stored(layout.rows == PngRows::Transformed ? 0 : layout.width * layout.storedPixelBytes());
    const QSize picture(int(layout.width), int(layout.height));
    const int factor = RowReducer::factorFor(picture, box);
    // An interlaced picture needs every row again in each pass, so it is read in full even when a
    // box is given.
    if (factor > 1 && layout.passes == 1) {
        RowReducer reducer(picture, factor);
        if (!reducer.ready())
            return failWith(reason, "Not enough memory");
        if (!readReducedRows(handles, layout, reducer, stored.data()))
            return failWith(reason, context.error);
        bitmap = reducer.take();
        return true;
    }
    QImage raster;
    if (!allocateRaster(layout.width, layout.height, maxRasterBytes, raster, reason))
        return false;
    if (!readRows(handles, layout, raster, stored.data()))
        return failWith(reason, context.error);
    // bitmap changes only here and at the reduced path's success, leaving it untouched on every
    // failure.
    bitmap = std::move(raster);
    return true;
}

bool readPng(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes)
{
    return readPng(device, bitmap, reason, maxRasterBytes, QSize());
}

bool readPngFile(const QString& file, QImage& bitmap, QString* reason)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return failWith(reason, in.errorString());
    // Reads with the application's allocation limit and no box, so the whole picture is decoded.
    return readPng(in, bitmap, reason, imageAllocationLimit());
}
