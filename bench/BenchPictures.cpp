/*
 * Writes the benchmark pictures as PNG, TIFF or BMP, one row at a time. benchPictureFile picks a
 * writer by the kind's extension and caches the resulting path per kind, in a temporary folder
 * kept for the whole run. Each writer sizes a row buffer from bytesPerPixel. For every row,
 * fillRow takes RGB from RowSource's noisy gradients, or palette indices, and packs them in the
 * layout that format stores. All palette kinds share the one 16-colour table from palette().
 */
#include "BenchPictures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int W = kBenchPictureWidth;
constexpr int H = kBenchPictureHeight;
constexpr int kPaletteColours = 16;

// Photo-like: smooth gradients with sensor noise. Few colours: large flat areas of 16 colours,
// as charts and screenshots are.
struct RowSource {
    // Fixed seed, so a kind gets the same pixels in each run; fillRow advances it only for kinds
    // that are not palette kinds.
    quint32 state = 12345;

    // One linear congruential step, wrapping modulo 2^32; the top four bits give 0..15, shifted to
    // -8..7 of noise.
    int noise()
    {
        state = state * 1664525u + 1013904223u;
        return int(state >> 28) - 8;
    }
    // Fills the W pixels of row y as RGB triples, with one noise value shared by the three
    // channels of a pixel. Red rises with x, green with y, and blue repeats along a diagonal every
    // 1500 steps of x + 2y; at x = 6000, red is 30 + 95 + noise, clamped to 0..255.
    void rgb(int y, uchar* out)
    {
        for (int x = 0; x < W; ++x) {
            const int n = noise();
            out[3 * x] = uchar(std::clamp(30 + 190 * x / W + n, 0, 255));
            out[3 * x + 1] = uchar(std::clamp(60 + 150 * y / H + n, 0, 255));
            out[3 * x + 2] = uchar(std::clamp(80 + 120 * ((x + 2 * y) % 1500) / 1500 + n, 0, 255));
        }
    }
    // Flat areas: at x = 600, y = 400 the index is (2 + 6 + 1) % 16 = 9. Cells change every 300
    // columns and 200 rows and are shifted by diagonal bands 700 wide.
    static uchar index(int x, int y) { return uchar((x / 300 + (y / 200) * 3 + (x + y) / 700) % kPaletteColours); }
};

// Blue falls from 255 by 16 per index, so it stays within 15..255.
std::array<std::array<uchar, 3>, kPaletteColours> palette()
{
    std::array<std::array<uchar, 3>, kPaletteColours> colours{};
    for (int i = 0; i < kPaletteColours; ++i)
        colours[size_t(i)] = {uchar(i * 53 % 256), uchar(i * 101 % 256), uchar(255 - i * 16)};
    return colours;
}

// Fills one row of the given kind: channels per pixel as the file stores them.
void fillRow(BenchPicture kind, RowSource& source, int y, std::vector<uchar>& rgb, std::vector<uchar>& row)
{
    // Palette kinds return before source.rgb is called, so they never consume noise.
    switch (kind) {
    case BenchPicture::PngPalette:
    case BenchPicture::TiffPalette:
    case BenchPicture::BmpPalette:
        for (int x = 0; x < W; ++x)
            row[size_t(x)] = RowSource::index(x, y);
        return;
    default:
        break;
    }
    source.rgb(y, rgb.data());
    for (int x = 0; x < W; ++x) {
        const uchar* p = &rgb[size_t(3 * x)];
        switch (kind) {
        case BenchPicture::PngGrey:
        case BenchPicture::TiffGrey:
        case BenchPicture::BmpGrey:
            // The weights 3, 6 and 1 sum to 10, so the grey value stays within 0..255.
            row[size_t(x)] = uchar((p[0] * 3 + p[1] * 6 + p[2]) / 10);
            break;
        case BenchPicture::Png16:
        case BenchPicture::Tiff16:
            for (int c = 0; c < 3; ++c) {
                // The high byte is the 8-bit sample and the low byte a pattern from x and y, so
                // the values are not plain multiples of 256. PNG rows take 16-bit samples with the
                // most significant byte first.
                const quint16 v = quint16(p[c] << 8 | ((x * 7 + y) & 0xFF));
                if (kind == BenchPicture::Png16)
                    qToBigEndian(v, &row[size_t(6 * x + 2 * c)]);
                else
                    qToLittleEndian(v, &row[size_t(6 * x + 2 * c)]);
            }
            break;
        case BenchPicture::PngAlpha:
            std::copy(p, p + 3, &row[size_t(4 * x)]);
            // Alpha is opaque on alternate 40-pixel squares and ramps with x % 256 on the others.
            row[size_t(4 * x + 3)] = uchar((x / 40 + y / 40) % 2 ? 255 : x % 256);
            break;
        case BenchPicture::BmpRgb:
            // BMP stores 24-bit pixels as blue, green, red.
            row[size_t(3 * x)] = p[2];
            row[size_t(3 * x + 1)] = p[1];
            row[size_t(3 * x + 2)] = p[0];
            break;
        case BenchPicture::Bmp16:
            // Packs 5-6-5 bits, matching the masks writeBmp puts in the header.
            qToLittleEndian(quint16((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | p[2] >> 3), &row[size_t(2 * x)]);
            break;
        default:
            // PngRgb and TiffRgb keep the RGB triples as generated.
            std::copy(p, p + 3, &row[size_t(3 * x)]);
            break;
        }
    }
}

// Stored bytes per pixel; it sizes the row buffers and, times 8, gives the BMP bit depth.
int bytesPerPixel(BenchPicture kind)
{
    switch (kind) {
    case BenchPicture::PngPalette:
    case BenchPicture::TiffPalette:
    case BenchPicture::BmpPalette:
    case BenchPicture::PngGrey:
    case BenchPicture::TiffGrey:
    case BenchPicture::BmpGrey:
        return 1;
    case BenchPicture::Bmp16:
        return 2;
    case BenchPicture::PngAlpha:
        return 4;
    case BenchPicture::Png16:
    case BenchPicture::Tiff16:
        return 6;
    default:
        return 3;
    }
}

bool writePngRows(png_structp png, png_infop info, BenchPicture kind)
{
    // libpng reports errors by jumping back here with a nonzero value, and the write then counts
    // as failed.
    if (setjmp(png_jmpbuf(png)))
        return false;
    const bool indexed = kind == BenchPicture::PngPalette;
    const int colorType = indexed        ? PNG_COLOR_TYPE_PALETTE
        : kind == BenchPicture::PngGrey  ? PNG_COLOR_TYPE_GRAY
        : kind == BenchPicture::PngAlpha ? PNG_COLOR_TYPE_RGBA
                                         : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, W, H, kind == BenchPicture::Png16 ? 16 : 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    for (const auto& c : palette())
        colours.push_back({c[0], c[1], c[2]});
    if (indexed)
        png_set_PLTE(png, info, colours.data(), int(colours.size()));
    // The fastest deflate level keeps writing the large picture quick, at the cost of a bigger
    // file.
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    RowSource source;
    // Only one row is held at a time; png_write_row takes the rows top to bottom.
    std::vector<uchar> rgb(size_t(3 * W)), row(size_t(bytesPerPixel(kind) * W));
    for (int y = 0; y < H; ++y) {
        fillRow(kind, source, y, rgb, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}

bool writePng(const QString& file, BenchPicture kind)
{
    FILE* out = std::fopen(QFile::encodeName(file).constData(), "wb");
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    const bool ok = writePngRows(png, info, kind);
    // The write struct is destroyed before the file is closed. Success needs both the row writes
    // and fclose to succeed.
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0 && ok;
}

bool writeTiff(const QString& file, BenchPicture kind)
{
    TIFF* tiff = TIFFOpen(QFile::encodeName(file).constData(), "w");
    if (!tiff)
        return false;
    const bool indexed = kind == BenchPicture::TiffPalette;
    const bool grey = kind == BenchPicture::TiffGrey;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, W);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, H);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, indexed || grey ? 1 : 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, kind == BenchPicture::Tiff16 ? 16 : 8);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                 indexed    ? PHOTOMETRIC_PALETTE
                     : grey ? PHOTOMETRIC_MINISBLACK
                            : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // Lets libtiff choose the rows per strip for the LZW-compressed data.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    // An 8-bit colour map needs 256 entries per channel; entries past the 16 colours stay 0.
    // Multiplying by 257 maps 255 to 65535.
    std::vector<uint16_t> red(256), green(256), blue(256);
    const auto colours = palette();
    for (int i = 0; i < kPaletteColours; ++i) {
        red[size_t(i)] = uint16_t(colours[size_t(i)][0] * 257);
        green[size_t(i)] = uint16_t(colours[size_t(i)][1] * 257);
        blue[size_t(i)] = uint16_t(colours[size_t(i)][2] * 257);
    }
    if (indexed)
        TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    RowSource source;
    std::vector<uchar> rgb(size_t(3 * W)), row(size_t(bytesPerPixel(kind) * W));
    bool ok = true;
    // Stops at the first scanline libtiff fails to write.
    for (int y = 0; y < H && ok; ++y) {
        fillRow(kind, source, y, rgb, row);
        ok = TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) == 1;
    }
    TIFFClose(tiff);
    return ok;
}

bool writeBmp(const QString& file, BenchPicture kind)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const int bpp = bytesPerPixel(kind) * 8;
    // Rows are padded to a multiple of 4 bytes. For 24 bits, (12000 * 24 + 31) / 32 * 4 = 36000,
    // so at this width no padding is added.
    const qint64 rowBytes = (qint64(W) * bpp + 31) / 32 * 4;
    const bool withPalette = bpp == 8;
    const bool withMasks = bpp == 16;
    // A 14-byte file header and a 40-byte info header come first. Then follow 256 four-byte
    // palette entries for 8 bits, or three 4-byte masks for 16 bits.
    const quint32 offset = 14 + 40 + (withPalette ? 1024 : 0) + (withMasks ? 12 : 0);
    QByteArray header(int(offset), '\0');
    uchar* h = reinterpret_cast<uchar*>(header.data());
    h[0] = 'B';
    h[1] = 'M';
    // Total file size; for 24 bits it is 54 + 36000 * 9000 bytes, which fits in 32 bits.
    qToLittleEndian(quint32(offset + rowBytes * H), h + 2);
    qToLittleEndian(offset, h + 10);
    qToLittleEndian(quint32(40), h + 14);
    qToLittleEndian(qint32(W), h + 18);
    // A positive height means the rows are stored bottom-up, hence the loop from H - 1 down.
    qToLittleEndian(qint32(H), h + 22);
    qToLittleEndian(quint16(1), h + 26);
    qToLittleEndian(quint16(bpp), h + 28);
    // Compression 3 means the pixel layout is given by the masks that follow the info header at
    // byte 54.
    qToLittleEndian(quint32(withMasks ? 3 : 0), h + 30);
    if (withMasks) {
        qToLittleEndian(quint32(0xF800), h + 54);
        qToLittleEndian(quint32(0x07E0), h + 58);
        qToLittleEndian(quint32(0x001F), h + 62);
    }
    const auto colours = palette();
    // BmpGrey gets a grey ramp, so each stored byte is its own grey level; BmpPalette repeats the
    // 16 colours. Entries are blue, green, red, with the fourth byte left 0.
    for (int i = 0; withPalette && i < 256; ++i) {
        uchar* entry = h + 54 + 4 * i;
        const bool greyRamp = kind == BenchPicture::BmpGrey;
        const auto& c = colours[size_t(i % kPaletteColours)];
        entry[0] = greyRamp ? uchar(i) : c[2];
        entry[1] = greyRamp ? uchar(i) : c[1];
        entry[2] = greyRamp ? uchar(i) : c[0];
    }
    bool ok = out.write(header) == header.size();
    RowSource source;
    std::vector<uchar> rgb(size_t(3 * W));
    std::vector<uchar> row(static_cast<size_t>(rowBytes));
    // Writes bottom-up and stops at the first short write.
    for (int y = H - 1; y >= 0 && ok; --y) {
        fillRow(kind, source, y, rgb, row);
        ok = out.write(reinterpret_cast<const char*>(row.data()), rowBytes) == rowBytes;
    }
    return ok;
}

const char* extension(BenchPicture kind)
{
    switch (kind) {
    case BenchPicture::PngRgb:
    case BenchPicture::PngPalette:
    case BenchPicture::PngGrey:
    case BenchPicture::Png16:
    case BenchPicture::PngAlpha:
        return "png";
    case BenchPicture::TiffRgb:
    case BenchPicture::TiffPalette:
    case BenchPicture::TiffGrey:
    case BenchPicture::Tiff16:
        return "tif";
    default:
        return "bmp";
    }
}

} // namespace

QString benchPictureFile(BenchPicture kind)
{
    // The folder lives until the program exits, so its files serve every benchmark of the run.
    static QTemporaryDir dir;
    static std::map<BenchPicture, QString> written;
    const auto found = written.find(kind);
    if (found != written.end())
        return found->second;
    const QString file = dir.filePath(QStringLiteral("picture%1.").arg(int(kind)) + QLatin1String(extension(kind)));
    const QString ext = QLatin1String(extension(kind));
    const bool ok = ext == QLatin1String("png") ? writePng(file, kind)
        : ext == QLatin1String("tif")           ? writeTiff(file, kind)
                                                : writeBmp(file, kind);
    // A failure is cached as an empty path, so a kind that could not be written is not tried
    // again.
    written[kind] = ok ? file : QString();
    return written[kind];
}
