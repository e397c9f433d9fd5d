#include "image/io/TiffReader.h"

#include "image/color/CmykConversion.h"
#include "image/common/FailureReason.h"
#include "image/common/ImageLimits.h"
#include "image/io/RowPixels.h"
#include "image/io/RowReducer.h"
#include "image/io/TiffHandles.h"

#include <QFile>

#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Strips are decoded in bands of at least this many rows.
constexpr uint32_t kMinimumBandRows = 64;

constexpr char kTruncated[] = "TIFF file is truncated";

struct TiffMessages {
    QString firstError;
};

int collectError(TIFF*, void* userData, const char* module, const char* format, va_list args)
{
    auto* messages = static_cast<TiffMessages*>(userData);
    if (messages->firstError.isEmpty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        messages->firstError = module && *module
            ? QString::fromUtf8(module) + QStringLiteral(": ") + QString::fromUtf8(text)
            : QString::fromUtf8(text);
    }
    return 1;
}

int ignoreWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

QIODevice* deviceOf(thandle_t handle)
{
    return static_cast<QIODevice*>(handle);
}

tmsize_t readProc(thandle_t handle, void* buffer, tmsize_t size)
{
    return tmsize_t(std::max<qint64>(0, deviceOf(handle)->read(static_cast<char*>(buffer), size)));
}

tmsize_t writeProc(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t seekProc(thandle_t handle, toff_t offset, int whence)
{
    QIODevice* device = deviceOf(handle);
    qint64 target = qint64(offset);
    if (whence == SEEK_CUR)
        target += device->pos();
    else if (whence == SEEK_END)
        target += device->size();
    if (target < 0 || !device->seek(target))
        return toff_t(-1);
    return toff_t(target);
}

toff_t sizeProc(thandle_t handle)
{
    return toff_t(deviceOf(handle)->size());
}

// libtiff gives R, G, B, A from the low byte up; QRgb wants B, G, R, A.
void opaqueToRgb32(quint32* row, qint64 count)
{
    for (qint64 i = 0; i < count; ++i) {
        const quint32 p = row[i];
        row[i] = 0xFF000000u | (p & 0x0000FF00u) | (p & 0xFFu) << 16 | ((p >> 16) & 0xFFu);
    }
}

// Alpha comes premultiplied; composited over white that is c + 255 - a.
void alphaToRgb32(quint32* row, qint64 count)
{
    for (qint64 i = 0; i < count; ++i) {
        const quint32 p = row[i];
        const quint32 white = 255 - (p >> 24);
        const quint32 r = std::min<quint32>(255, (p & 0xFF) + white);
        const quint32 g = std::min<quint32>(255, ((p >> 8) & 0xFF) + white);
        const quint32 b = std::min<quint32>(255, ((p >> 16) & 0xFF) + white);
        row[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

// The most a compression expands its data, bytes out per byte in; 0 where the codec has no such
// bound (JPEG with arithmetic coding, ZSTD, LZMA and the others libtiff may carry).
qint64 maxExpansion(uint16_t compression)
{
    switch (compression) {
    case COMPRESSION_NONE:
        return 1;
    case COMPRESSION_PACKBITS:
        return 64; // a two-byte run gives 128 bytes
    case COMPRESSION_LZW:
        return 3414; // a code of 12 bits gives at most 5119 bytes (libtiff's table), fewer bits fewer
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
        return 1032; // two bits for a match of 258 bytes
    default:
        return 0;
    }
}

bool isFax(uint16_t compression)
{
    return compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTRLEW
        || compression == COMPRESSION_CCITTFAX3 || compression == COMPRESSION_CCITTFAX4;
}

uint32_t strileCount(TIFF* tiff)
{
    return TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
}

// The bytes of the strips or tiles that lie inside the file.
qint64 heldBytes(TIFF* tiff, uint64_t fileSize)
{
    qint64 held = 0;
    for (uint32_t i = 0, count = strileCount(tiff); i < count; ++i) {
        const uint64_t offset = TIFFGetStrileOffset(tiff, i);
        if (offset < fileSize)
            held += qint64(std::min<uint64_t>(TIFFGetStrileByteCount(tiff, i), fileSize - offset));
    }
    return held;
}

qint64 planeCount(TIFF* tiff)
{
    uint16_t planar = PLANARCONFIG_CONTIG, samples = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    return planar == PLANARCONFIG_SEPARATE ? samples : 1;
}

uint32_t imageHeight(TIFF* tiff)
{
    uint32_t height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    return height;
}

// Rows as the codec decodes them: every row of every plane, or every row of every tile.
qint64 codedRows(TIFF* tiff)
{
    if (!TIFFIsTiled(tiff))
        return qint64(imageHeight(tiff)) * planeCount(tiff);
    uint32_t rows = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_TILELENGTH, &rows);
    return qint64(rows) * strileCount(tiff);
}

// Every strip or tile takes a byte at least, a fax row a bit at least, and the other codecs
// cannot expand their bytes past their own ratio. Checked before the raster is allocated.
bool fileCanHoldPixels(TIFF* tiff, qint64 fileSize)
{
    if (qint64(strileCount(tiff)) > fileSize)
        return false;
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    const qint64 ratio = maxExpansion(compression);
    if (ratio == 0 && !isFax(compression))
        return true;
    const qint64 held = heldBytes(tiff, uint64_t(fileSize));
    if (isFax(compression))
        return canExpandTo(held, 8, 1, codedRows(tiff));
    if (TIFFIsTiled(tiff))
        return canExpandTo(held, ratio, qint64(TIFFTileSize64(tiff)), strileCount(tiff));
    return canExpandTo(held, ratio, qint64(TIFFVStripSize64(tiff, imageHeight(tiff))), planeCount(tiff));
}

// Rows decoded per call: whole tiles or whole strips, so each is decoded once.
uint32_t bandRows(TIFF* tiff)
{
    uint32_t rows = 0;
    if (TIFFIsTiled(tiff)) {
        TIFFGetFieldDefaulted(tiff, TIFFTAG_TILELENGTH, &rows);
        return std::max<uint32_t>(rows, 1);
    }
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rows);
    rows = std::max<uint32_t>(rows, 1);
    return rows >= kMinimumBandRows ? rows : rows * ((kMinimumBandRows + rows - 1) / rows);
}

// The raster limit, and the box a reduced page is asked for in (empty: the whole page).
struct PageRequest {
    qint64 maxRasterBytes = 0;
    QSize box;
};

// Where the page's rows go as they are decoded: into the full raster, or, for a picture asked
// for reduced, through a reducer that never holds more than a band.
class PageRows {
public:
    bool allocate(QSize page, QSize box, qint64 maxRasterBytes, QString* reason)
    {
        const int factor = RowReducer::factorFor(page, box);
        if (factor == 1)
            return allocateRaster(page.width(), page.height(), maxRasterBytes, raster_, reason);
        reducer_.emplace(page, factor);
        return reducer_->ready() || failWith(reason, "Not enough memory");
    }
    bool reduced() const { return reducer_.has_value(); }
    QRgb* row(int y) { return reducer_ ? reducer_->row() : reinterpret_cast<QRgb*>(raster_.scanLine(y)); }
    void rowDone()
    {
        if (reducer_)
            reducer_->rowDone();
    }
    QImage take() { return reducer_ ? reducer_->take() : std::move(raster_); }

private:
    QImage raster_;
    std::optional<RowReducer> reducer_;
};

void convertBand(const TIFFRGBAImage& image, quint32* first, uint32_t rows)
{
    if (image.alpha)
        alphaToRgb32(first, qint64(image.width) * rows);
    else
        opaqueToRgb32(first, qint64(image.width) * rows);
}

bool decodeBands(TIFFRGBAImage& image, uint32_t band, PageRows& page)
{
    const uint32_t width = image.width;
    const uint32_t height = image.height;
    // A reduced page's bands are decoded here and handed on row by row.
    std::vector<quint32> held(page.reduced() ? size_t(width) * band : 0);
    for (uint32_t y = 0; y < height; y += band) {
        const uint32_t rows = std::min(band, height - y);
        image.row_offset = int(y);
        auto* first = page.reduced() ? held.data() : reinterpret_cast<quint32*>(page.row(int(y)));
        if (!TIFFRGBAImageGet(&image, first, width, rows))
            return false;
        convertBand(image, first, rows);
        if (!page.reduced())
            continue;
        for (uint32_t r = 0; r < rows; ++r) {
            std::memcpy(page.row(int(y + r)), first + size_t(r) * width, size_t(width) * 4);
            page.rowDone();
        }
    }
    return true;
}

// 8-bit palette and grey strips map each stored byte through one colour table, row by row into
// the raster; libtiff's RGBA path would build the same colours in a full band first.
struct ByteRows {
    bool usable = false;
    std::array<QRgb, 256> colours{};
};

// The colours libtiff's RGBA path gives: a colour map whose entries all fit in 8 bits is taken
// as 8-bit, otherwise each entry's high byte.
std::array<QRgb, 256> paletteColours(TIFF* tiff)
{
    std::array<QRgb, 256> colours{};
    uint16_t* red = nullptr;
    uint16_t* green = nullptr;
    uint16_t* blue = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue))
        return colours;
    bool wide = false;
    for (size_t i = 0; i < colours.size(); ++i)
        wide = wide || red[i] >= 256 || green[i] >= 256 || blue[i] >= 256;
    const int shift = wide ? 8 : 0;
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = qRgb(red[i] >> shift, green[i] >> shift, blue[i] >> shift);
    return colours;
}

ByteRows byteRows(TIFF* tiff)
{
    ByteRows rows;
    uint16_t samples = 0, bits = 0, photometric = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    if (TIFFIsTiled(tiff) || samples != 1 || bits != 8 || !TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric))
        return rows;
    switch (photometric) {
    case PHOTOMETRIC_PALETTE:
        rows.colours = paletteColours(tiff);
        break;
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_MINISWHITE:
        for (int v = 0; v < 256; ++v) {
            const int grey = photometric == PHOTOMETRIC_MINISWHITE ? 255 - v : v;
            rows.colours[size_t(v)] = qRgb(grey, grey, grey);
        }
        break;
    default:
        return rows;
    }
    uint32_t width = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    rows.usable = width > 0 && TIFFScanlineSize64(tiff) == width;
    return rows;
}

bool decodeByteRows(TIFF* tiff, const ByteRows& rows, QSize size, PageRows& page)
{
    std::vector<uchar> stored(size_t(size.width()));
    for (int y = 0; y < size.height(); ++y) {
        if (TIFFReadScanline(tiff, stored.data(), uint32_t(y), 0) != 1)
            return false;
        mapIndices(stored.data(), page.row(y), size.width(), rows.colours.data());
        page.rowDone();
    }
    return true;
}

// Uncompressed tiles are read into libtiff's raw buffer, which it rounds up to whole kilobytes
// and then, reading a band's first tile, refuses for not being one tile long. A buffer of exactly
// one tile, ours, keeps it from doing either.
bool giveExactTileBuffer(TIFF* tiff, std::vector<uchar>& buffer)
{
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    if (!TIFFIsTiled(tiff) || compression != COMPRESSION_NONE)
        return true;
    buffer.resize(size_t(TIFFTileSize64(tiff)));
    return !buffer.empty() && TIFFReadBufferSetup(tiff, buffer.data(), tmsize_t(buffer.size()));
}

QString readFailure(const TiffMessages& messages)
{
    return messages.firstError.isEmpty() ? QStringLiteral("TIFF read error") : messages.firstError;
}

QSize declaredSize(TIFF* tiff)
{
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    return {int(width), int(height)};
}

// The raster of the page's declared size, within the limit.
bool allocatePageRaster(TIFF* tiff, qint64 maxRasterBytes, QImage& raster, QString* reason)
{
    const QSize size = declaredSize(tiff);
    return allocateRaster(size.width(), size.height(), maxRasterBytes, raster, reason);
}

bool decodeThroughTable(TIFF* tiff, const ByteRows& rows, const TiffMessages& messages, const PageRequest& request,
                        QImage& bitmap, QString* reason)
{
    PageRows page;
    const QSize size = declaredSize(tiff);
    if (!page.allocate(size, request.box, request.maxRasterBytes, reason))
        return false;
    if (!decodeByteRows(tiff, rows, size, page))
        return failWith(reason, readFailure(messages));
    bitmap = page.take();
    return true;
}

// 8- and 16-bit CMYK strips and tiles through the file's profile, or the standard press one;
// libtiff's RGBA path would turn ink into light by a formula.
std::optional<CmykConversion> cmykConversionOf(TIFF* tiff)
{
    uint16_t samples = 0, bits = 0, photometric = 0, planar = PLANARCONFIG_CONTIG, inks = INKSET_CMYK;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_INKSET, &inks);
    if (samples != 4 || (bits != 8 && bits != 16) || planar != PLANARCONFIG_CONTIG || inks != INKSET_CMYK
        || !TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) || photometric != PHOTOMETRIC_SEPARATED)
        return std::nullopt;
    uint32_t profileLength = 0;
    void* profileData = nullptr;
    QByteArray profile;
    if (TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &profileLength, &profileData) && profileData != nullptr)
        profile = QByteArray(static_cast<const char*>(profileData), qsizetype(profileLength));
    return CmykConversion::make(profile, false);
}

// Converts `count` stored CMYK pixels of 8 or 16 bits a sample into `out`.
class CmykPixels {
public:
    // `widest`: the most pixels one call converts.
    CmykPixels(const CmykConversion& conversion, int bits, int widest)
        : conversion_(conversion)
        , bits_(bits)
        , narrowed_(size_t(widest) * 4)
    {
    }

    void convert(const uchar* stored, QRgb* out, int count)
    {
        const uchar* ink = stored;
        if (bits_ == 16) {
            // Samples come in the machine's byte order (libtiff swaps them); rounded to 8 bits.
            const auto* wide = reinterpret_cast<const uint16_t*>(stored);
            for (size_t i = 0, n = size_t(count) * 4; i < n; ++i)
                narrowed_[i] = uchar((uint32_t(wide[i]) * 255 + 32767) / 65535);
            ink = narrowed_.data();
        }
        conversion_.convertRow(ink, out, count);
    }

private:
    const CmykConversion& conversion_;
    int bits_;
    std::vector<uchar> narrowed_;
};

bool readCmykStrips(TIFF* tiff, CmykPixels& pixels, int bits, QImage& raster)
{
    std::vector<uchar> stored(size_t(raster.width()) * 4 * size_t(bits / 8));
    for (int y = 0; y < raster.height(); ++y) {
        if (TIFFReadScanline(tiff, stored.data(), uint32_t(y), 0) != 1)
            return false;
        pixels.convert(stored.data(), reinterpret_cast<QRgb*>(raster.scanLine(y)), raster.width());
    }
    return true;
}

// Tile by tile; the tiles of the right and bottom edges reach past the picture, and only their
// part inside it is kept. A tile is held whole, so it gets the limit libtiff's own buffers have.
bool readCmykTiles(TIFF* tiff, CmykPixels& pixels, int bits, QImage& raster, qint64 maxRasterBytes)
{
    uint32_t tileWidth = 0, tileLength = 0;
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileLength);
    const size_t rowBytes = size_t(tileWidth) * 4 * size_t(bits / 8);
    const tmsize_t tileBytes = TIFFTileSize(tiff);
    if (tileWidth == 0 || tileLength == 0 || tileBytes <= 0 || tileBytes > maxRasterBytes
        || size_t(tileBytes) < rowBytes * tileLength)
        return false;
    std::vector<uchar> tile(static_cast<size_t>(tileBytes));
    const auto width = uint32_t(raster.width()), height = uint32_t(raster.height());
    for (uint32_t top = 0; top < height; top += tileLength) {
        const uint32_t rows = std::min(tileLength, height - top);
        for (uint32_t left = 0; left < width; left += tileWidth) {
            if (TIFFReadTile(tiff, tile.data(), left, top, 0, 0) < 0)
                return false;
            const int columns = int(std::min(tileWidth, width - left));
            for (uint32_t r = 0; r < rows; ++r)
                pixels.convert(tile.data() + r * rowBytes,
                               reinterpret_cast<QRgb*>(raster.scanLine(int(top + r))) + left, columns);
        }
    }
    return true;
}

bool decodeCmykRows(TIFF* tiff, const CmykConversion& conversion, const TiffMessages& messages, QImage& bitmap,
                    QString* reason, qint64 maxRasterBytes)
{
    QImage raster;
    if (!allocatePageRaster(tiff, maxRasterBytes, raster, reason))
        return false;
    uint16_t bits = 8;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    CmykPixels pixels(conversion, bits, raster.width());
    const bool read = TIFFIsTiled(tiff) ? readCmykTiles(tiff, pixels, bits, raster, maxRasterBytes)
                                        : readCmykStrips(tiff, pixels, bits, raster);
    if (!read)
        return failWith(reason, readFailure(messages));
    bitmap = std::move(raster);
    return true;
}

bool decodeFirstPage(TIFF* tiff, const TiffMessages& messages, const PageRequest& request, QImage& bitmap,
                     QString* reason)
{
    const qint64 maxRasterBytes = request.maxRasterBytes;
    // Before libtiff's RGBA path, which takes no 16-bit CMYK.
    if (const std::optional<CmykConversion> cmyk = cmykConversionOf(tiff))
        return decodeCmykRows(tiff, *cmyk, messages, bitmap, reason, maxRasterBytes);
    char message[1024] = {};
    TIFFRGBAImage image;
    if (!TIFFRGBAImageOK(tiff, message))
        return failWith(reason, messages.firstError.isEmpty() ? QString::fromUtf8(message) : messages.firstError);
    const ByteRows rows = byteRows(tiff);
    if (rows.usable)
        return decodeThroughTable(tiff, rows, messages, request, bitmap, reason);
    if (!TIFFRGBAImageBegin(&image, tiff, 1, message))
        return failWith(reason, messages.firstError.isEmpty() ? QString::fromUtf8(message) : messages.firstError);
    // Rows stay in stored order; the orientation tag is not applied.
    image.req_orientation = image.orientation;
    PageRows page;
    std::vector<uchar> tileBuffer;
    bool decoded = page.allocate(QSize(int(image.width), int(image.height)), request.box, maxRasterBytes, reason);
    if (decoded) {
        decoded = giveExactTileBuffer(tiff, tileBuffer) && decodeBands(image, bandRows(tiff), page);
        if (!decoded)
            failWith(reason, readFailure(messages));
    }
    TIFFRGBAImageEnd(&image);
    if (decoded)
        bitmap = page.take();
    return decoded;
}

bool checkDeclaredSize(TIFF* tiff, const QIODevice& device, qint64 maxRasterBytes, QString* reason)
{
    uint32_t width = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    const uint32_t height = imageHeight(tiff);
    if (!checkRasterSize(width, height, maxRasterBytes, reason))
        return false;
    const qint64 fileSize = device.isSequential() ? bytesLeft(device) : device.size();
    return fileCanHoldPixels(tiff, fileSize) || failWith(reason, kTruncated);
}

} // namespace

bool readTiff(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes, QSize box)
{
    TiffMessages messages;
    std::unique_ptr<TIFFOpenOptions, TiffOptionsFree> options(TIFFOpenOptionsAlloc());
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), collectError, &messages);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), ignoreWarning, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(maxRasterBytes));
    // "m": no memory mapping, so the file costs no memory beyond the strip being decoded.
    std::unique_ptr<TIFF, TiffCloser> tiff(TIFFClientOpenExt("tiff", "rm", &device, readProc, writeProc, seekProc,
                                                             tiffCloseNothing, sizeProc, tiffMapNothing,
                                                             tiffUnmapNothing, options.get()));
    if (!tiff)
        return failWith(reason,
                        messages.firstError.isEmpty() ? QStringLiteral("Not a TIFF file") : messages.firstError);
    return checkDeclaredSize(tiff.get(), device, maxRasterBytes, reason)
        && decodeFirstPage(tiff.get(), messages, PageRequest{maxRasterBytes, box}, bitmap, reason);
}

bool readTiff(QIODevice& device, QImage& bitmap, QString* reason, qint64 maxRasterBytes)
{
    return readTiff(device, bitmap, reason, maxRasterBytes, QSize());
}

bool readTiffFile(const QString& file, QImage& bitmap, QString* reason)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return failWith(reason, in.errorString());
    return readTiff(in, bitmap, reason, imageAllocationLimit());
}
