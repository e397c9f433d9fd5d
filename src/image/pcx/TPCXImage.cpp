/*
 * Converts between PCX data held by TPCXFile and a Format_RGB32 QImage. On load, TPCXFile checks
 * the header and palette, then decode expands the run-length rows in order through three plane
 * buffers and a palette copy, writing into the scan line fP points at. Data that runs out leaves
 * the remaining rows black. On save, the QImage format picks a one-bit, paletted or three-plane
 * layout, the header and palette are built, and the rows are encoded into memory TPCXFile
 * reserves. Both directions release that encoded data once done.
 */
#include "image/pcx/TPCXImage.h"

#include "image/pcx/PcxErrors.h"
#include "image/pcx/PcxRunLength.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr quint16 Resolution = 72;
constexpr int MaxHeaderWidth = 0xFFFF;
constexpr int MaxHeaderHeight = 0x10000;
constexpr QRgb Black = 0xFF000000;

// Where red, green and blue sit inside a QRgb in memory.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr int RedOffset = 2;
constexpr int GreenOffset = 1;
constexpr int BlueOffset = 0;
#else
constexpr int RedOffset = 1;
constexpr int GreenOffset = 2;
constexpr int BlueOffset = 3;
#endif

bool fail(QString* error, const char* text)
{
    if (error)
        *error = QString::fromLatin1(text);
    return false;
}
}

bool TPCXImage::readFile(const QString& path, QImage& image, QString* error)
{
    TPCXImage pcx;
    if (!pcx.loadFromFile(path, error))
        return false;
    image = pcx.bitmap();
    return true;
}

bool TPCXImage::write(const QImage& image, QIODevice& device)
{
    TPCXImage pcx;
    // Converting to RGB32 means write always produces three-plane, 24-bit files.
    pcx.assign(image.convertToFormat(QImage::Format_RGB32));
    return pcx.saveToStream(device);
}

bool TPCXImage::loadFromFile(const QString& path, QString* error)
{
    return fPCXFile.loadFromFile(path, error) && decode(error);
}

bool TPCXImage::loadFromStream(QIODevice& device, QString* error)
{
    return fPCXFile.loadFromStream(device, error) && decode(error);
}

bool TPCXImage::loadFromData(QByteArray bytes, QString* error)
{
    return fPCXFile.loadFromData(std::move(bytes), error) && decode(error);
}

bool TPCXImage::decode(QString* error)
{
    const int width = fPCXFile.width();
    const int height = fPCXFile.height();
    QImage bitmap(width, height, QImage::Format_RGB32);
    if (bitmap.isNull())
        return fail(error, PcxErrors::OutOfMemory);
    fBitmap = std::move(bitmap);
    // Each plane buffer gets LineSlack bytes past the line, since a decoded run may overshoot it.
    const size_t lineSize = size_t(fPCXFile.header().fBytesPerLine) + PcxRunLength::LineSlack;
    fRLine.resize(lineSize);
    fGLine.resize(lineSize);
    fBLine.resize(lineSize);
    takePalette();

    const QByteArrayView data = fPCXFile.data();
    const uchar* src = reinterpret_cast<const uchar*>(data.data());
    const uchar* end = src + data.size();
    int y = 0;
    // src carries over from row to row; a row whose data runs out stops the loop with y at that
    // row.
    for (; y < height; ++y) {
        fP = reinterpret_cast<QRgb*>(fBitmap.scanLine(y));
        if (!decodeRow(src, end))
            break;
    }
    // Rows the data ran out for stay black; the picture still loads.
    for (; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(fBitmap.scanLine(y));
        std::fill(row, row + width, Black);
    }
    // The encoded data are not needed once the raster holds the picture.
    fPCXFile.releaseData();
    return true;
}

void TPCXImage::takePalette()
{
    fhPAL.clear();
    // Only one-bit and 8-bit files use the palette; 24-bit rows build their colours directly.
    const int colors = fPCXFile.pixelFormat() == 1 ? 2 : fPCXFile.pixelFormat() == 8 ? 256 : 0;
    for (int i = 0; i < colors; ++i)
        fhPAL.append(fPCXFile.palette().color(i));
}

bool TPCXImage::decodeRow(const uchar*& src, const uchar* end)
{
    const int lineBytes = fPCXFile.header().fBytesPerLine;
    src = PcxRunLength::decodeLine(src, end, fRLine.data(), lineBytes);
    // A 24-bit row is three run-length lines in turn (red, green, blue), and a failure in any of
    // them makes src null.
    if (fPCXFile.pixelFormat() == 24) {
        if (src)
            src = PcxRunLength::decodeLine(src, end, fGLine.data(), lineBytes);
        if (src)
            src = PcxRunLength::decodeLine(src, end, fBLine.data(), lineBytes);
    }
    if (!src)
        return false;
    switch (fPCXFile.pixelFormat()) {
    case 24:
        convertTrueColorRow();
        break;
    case 8:
        convertPalettedRow();
        break;
    // Any format other than 24 and 8 is read as one bit per pixel.
    default:
        convertOneBitRow();
        break;
    }
    return true;
}

void TPCXImage::convertTrueColorRow()
{
    const uchar* __restrict r = fRLine.data();
    const uchar* __restrict g = fGLine.data();
    const uchar* __restrict b = fBLine.data();
    QRgb* __restrict p = fP;
    const int width = fPCXFile.width();
    for (int x = 0; x < width; ++x)
        p[x] = Black | QRgb(r[x]) << 16 | QRgb(g[x]) << 8 | QRgb(b[x]);
}

void TPCXImage::convertPalettedRow()
{
    const uchar* line = fRLine.data();
    const int width = fPCXFile.width();
    // A byte index never exceeds 255, which stays within the 256 entries takePalette copies for
    // 8-bit files.
    for (int x = 0; x < width; ++x)
        fP[x] = fhPAL[line[x]];
}

void TPCXImage::convertOneBitRow()
{
    const uchar* line = fRLine.data();
    const int width = fPCXFile.width();
    // Bits are taken most significant first: x = 10 reads byte 1, bit 5.
    for (int x = 0; x < width; ++x)
        fP[x] = fhPAL[(line[x >> 3] >> (7 - (x & 7))) & 1];
}

bool TPCXImage::saveToFile(const QString& path, QString* error)
{
    if (!encode(error))
        return false;
    const bool saved = fPCXFile.saveToFile(path, error);
    // The data are released whether or not the write succeeded.
    fPCXFile.releaseData();
    return saved;
}

bool TPCXImage::saveToStream(QIODevice& device, QString* error)
{
    if (!encode(error))
        return false;
    const bool saved = fPCXFile.saveToStream(device, error);
    fPCXFile.releaseData();
    return saved;
}

bool TPCXImage::encode(QString* error)
{
    if (fBitmap.width() == 0 || fBitmap.height() == 0)
        return fail(error, PcxErrors::BitmapEmpty);
    // With width at most 0xFFFF and height at most 0x10000, width - 1 and height - 1 both fit the
    // header's 16-bit window fields.
    if (fBitmap.width() > MaxHeaderWidth || fBitmap.height() > MaxHeaderHeight)
        return fail(error, PcxErrors::BitmapTooLarge);
    const QImage::Format format = fBitmap.format();
    const bool oneBit = format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
    const bool paletted = format == QImage::Format_Indexed8;
    // A one-bit line packs eight pixels per byte, so width 10 needs 2 bytes.
    const int lineBytes = oneBit ? (fBitmap.width() + 7) / 8 : fBitmap.width();
    const int planes = oneBit || paletted ? 1 : 3;
    fPCXFile.setHeader(headerFor(oneBit ? 1 : 8, quint8(planes), lineBytes));
    if (oneBit || paletted)
        fPCXFile.setPalette(paletteFromBitmap());

    // This reserves room for the worst-case encoding of every plane line, plus one byte for the
    // second byte encodeLine stores after a lone last value.
    const qsizetype capacity = fBitmap.height() * planes * PcxRunLength::maxEncodedSize(lineBytes) + 1;
    uchar* begin = fPCXFile.reserveData(capacity);
    if (!begin)
        return fail(error, PcxErrors::OutOfMemory);
    uchar* end = oneBit ? encodeOneBit(begin) : paletted ? encodePaletted(begin) : encodeTrueColor(begin);
    // The stored size is what the encoders actually wrote, not the reserved capacity.
    fPCXFile.setDataSize(end - begin);
    return true;
}

TPCXImageHeader TPCXImage::headerFor(quint8 bitsPerPixel, quint8 planes, int bytesPerLine) const
{
    TPCXImageHeader header;
    header.fID = TPCXImageHeader::Id;
    header.fVersion = TPCXImageHeader::Version;
    header.fCompressed = 1;
    header.fBitsPerPixel = bitsPerPixel;
    header.fWindow.XMax = quint16(fBitmap.width() - 1);
    header.fWindow.YMax = quint16(fBitmap.height() - 1);
    header.fHorzResolution = Resolution;
    header.fVertResolution = Resolution;
    header.fPlanes = planes;
    header.fBytesPerLine = quint16(bytesPerLine);
    header.fPaletteInfo = 1;
    return header;
}

TPCXPalette TPCXImage::paletteFromBitmap() const
{
    TPCXPalette palette;
    const QList<QRgb> table = fBitmap.colorTable();
    // At most 256 entries are copied; any beyond that are dropped.
    const int colors = std::min<int>(table.size(), 256);
    for (int i = 0; i < colors; ++i)
        palette.setColor(i, table[i]);
    return palette;
}

uchar* TPCXImage::encodeTrueColor(uchar* out)
{
    const QImage rgb = fBitmap.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* row = rgb.constScanLine(y);
        // Stride 4 with a channel offset reads one channel out of the 32-bit pixels. On
        // little-endian machines a pixel lies in memory as B, G, R, A, so red is at offset 2.
        out = PcxRunLength::encodeLine(row + RedOffset, width, 4, out);
        out = PcxRunLength::encodeLine(row + GreenOffset, width, 4, out);
        out = PcxRunLength::encodeLine(row + BlueOffset, width, 4, out);
    }
    return out;
}

uchar* TPCXImage::encodePaletted(uchar* out)
{
    for (int y = 0; y < fBitmap.height(); ++y)
        out = PcxRunLength::encodeLine(fBitmap.constScanLine(y), fBitmap.width(), 1, out);
    return out;
}

uchar* TPCXImage::encodeOneBit(uchar* out)
{
    const QImage mono = fBitmap.convertToFormat(QImage::Format_Mono);
    const int lineBytes = (mono.width() + 7) / 8;
    const int spareBits = lineBytes * 8 - mono.width();
    fRLine.resize(size_t(lineBytes));
    for (int y = 0; y < mono.height(); ++y) {
        std::memcpy(fRLine.data(), mono.constScanLine(y), size_t(lineBytes));
        // Padding bits past the width are cleared. Width 10 leaves 6 spare bits, and 0xFF << 6
        // keeps only the top two bits of the last byte.
        fRLine.back() &= uchar(0xFF << spareBits);
        out = PcxRunLength::encodeLine(fRLine.data(), lineBytes, 1, out);
    }
    return out;
}
