/*
 * Decodes a file with the libraries alone, to 32-bit pixels held in memory and then dropped, and
 * returns only whether decoding succeeded. For PNG, readPngRows reads the header, has
 * setBgrxTransforms choose libpng's transforms from the colour type, and reads every row into one
 * buffer under a setjmp guard. TIFF goes through libtiff's whole-image RGBA read, and BMP through
 * Qt's reader plus a conversion to RGB32.
 */
#include "PlainDecoders.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <vector>

namespace {

// Sets up output of four bytes per pixel as B, G, R, 0xFF: palette and low-bit grey are expanded
// to 8 bits, 16-bit samples are scaled to 8, grey is copied to RGB, and any transparency is
// blended onto white, so no alpha is left before the filler is added.
void setBgrxTransforms(png_structp png, png_infop info)
{
    const int colorType = png_get_color_type(png, info);
    // Checked before any transform is set up, as libpng's own header info still shows whether the
    // file has an alpha channel or a tRNS chunk.
    const bool transparent = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);
    png_set_scale_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    if (transparent) {
        png_color_16 white{};
        white.red = white.green = white.blue = white.gray = 255;
        png_set_background_fixed(png, &white, PNG_BACKGROUND_GAMMA_SCREEN, 0, PNG_FP_1);
    }
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
}

bool readPngRows(png_structp png, png_infop info, std::vector<png_byte>& pixels)
{
    // Any libpng error jumps back here and the read reports false; the caller still frees the
    // structs and closes the file.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    setBgrxTransforms(png, info);
    // Updating the info makes the row size reflect the transforms: a 12000-pixel-wide row becomes
    // 48000 bytes whatever the file's own depth.
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // An interlaced file needs 7 passes, each reading every row into the same buffer; a plain file
    // needs 1.
    const int passes = png_set_interlace_handling(png);
    pixels.resize(rowBytes * height);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, pixels.data() + rowBytes * y, nullptr);
    }
    return true;
}

} // namespace

bool plainPngDecode(const QString& file)
{
    FILE* in = std::fopen(QFile::encodeName(file).constData(), "rb");
    if (!in)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, in);
    std::vector<png_byte> pixels;
    const bool ok = readPngRows(png, info, pixels);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    return ok;
}

bool plainTiffDecode(const QString& file)
{
    TIFF* tiff = TIFFOpen(QFile::encodeName(file).constData(), "r");
    if (!tiff)
        return false;
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // The size is computed in size_t, so width times height is not limited to 32 bits.
    std::vector<uint32_t> raster(size_t(width) * height);
    // The last argument asks libtiff to stop at the first error, which then makes the result
    // false.
    const bool ok = TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 1);
    TIFFClose(tiff);
    return ok;
}

bool plainBmpDecode(const QString& file)
{
    // Zero lifts Qt's image allocation limit, which would otherwise refuse a picture this large.
    QImageReader::setAllocationLimit(0);
    QImage image;
    if (!image.load(file, "bmp"))
        return false;
    // Converting to RGB32 gives the same 32-bit pixels as the PNG and TIFF paths.
    image.convertTo(QImage::Format_RGB32);
    return true;
}
