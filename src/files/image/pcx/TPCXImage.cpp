/*
 * Turns PCX files into RGB32 pictures and pictures into PCX files, using TPCXFile for the
 * container and PcxRunLength for the line coding. Decoding first checks that the data can hold the
 * least possible encoding of every line, then allocates the picture and decodes it row by row.
 * Each row is one or three plane lines, decoded into fRLine, fGLine and fBLine and then converted
 * into the scanline that fP points at. Saving picks one 1-bit plane, one 8-bit plane or three
 * 8-bit planes from the picture's format, writes the header, encodes and writes each row through
 * one reused buffer, and ends with the palette record. The plane line buffers and fP are shared by
 * the steps of one row and are resized at the start of each decode or save.
 */
#include "image/pcx/TPCXImage.h"

#include "save/AtomicSave.h"
#include "save/AtomicSaveFile.h"

#include "image/pcx/PcxErrors.h"
#include "image/pcx/PcxRunLength.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
constexpr quint16 Resolution = 72;
// A saved width also fills fBytesPerLine, a 16-bit field holding one byte per pixel for 8-bit
// planes, so it stops at 0xFFFF. The height is stored only as YMax = height - 1, so 0x10000 still
// fits.
constexpr int MaxHeaderWidth = 0xFFFF;
constexpr int MaxHeaderHeight = 0x10000;
constexpr QRgb Black = 0xFF000000;

bool fail(QString* error, const char* text)
{
    if (error)
        *error = QString::fromLatin1(text);
    return false;
}

// The fewest bytes a plane line takes: runs of 63 at two bytes each, a last single byte alone.
qint64 leastLineBytes(const TPCXImageHeader& header)
{
    const qint64 lineBytes = header.fBytesPerLine;
    if (header.fCompressed == 0)
        return lineBytes;
    // With runs of 63, a 100-byte line needs 2 runs, which is 4 bytes. A 64-byte line ends in one
    // lone byte, so its 2 runs take 3 bytes.
    const qint64 runs = (lineBytes + PcxRunLength::MaxRun - 1) / PcxRunLength::MaxRun;
    return 2 * runs - (lineBytes % PcxRunLength::MaxRun == 1 ? 1 : 0);
}

#if defined(__SSE2__)
// One channel of 16 pixels (four vectors of four) as 16 bytes.
template <int Shift>
__m128i channelOf(const __m128i (&pixels)[4])
{
    const __m128i low = _mm_set1_epi32(0xFF);
    const auto channel = [&](int i) { return _mm_and_si128(_mm_srli_epi32(pixels[i], Shift), low); };
    // Each pixel is shifted so the wanted channel sits in its low byte and is masked, then packed
    // from 32 to 16 to 8 bits. Values are 0 to 255, so the saturating packs never clip, and pixel
    // order 0 to 15 is kept.
    return _mm_packus_epi16(_mm_packs_epi32(channel(0), channel(1)), _mm_packs_epi32(channel(2), channel(3)));
}
#endif
} // namespace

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
    // Three-plane rows hold three encoded lines each.
    const qint64 linesPerRow = fPCXFile.pixelFormat() == 24 ? 3 : 1;
    // Checked before the picture is allocated, so a few bytes cannot claim a gigabyte.
    if (fPCXFile.data().size() < leastLineBytes(fPCXFile.header()) * linesPerRow * height)
        return fail(error, PcxErrors::DataTooShort);
    QImage bitmap(width, height, QImage::Format_RGB32);
    if (bitmap.isNull())
        return fail(error, PcxErrors::OutOfMemory);
    // Only now is the old picture replaced, so every earlier failure leaves bitmap() as it was.
    fBitmap = std::move(bitmap);
    const size_t lineSize = size_t(fPCXFile.header().fBytesPerLine) + PcxRunLength::LineSlack;
    fRLine.resize(lineSize);
    fGLine.resize(lineSize);
    fBLine.resize(lineSize);
    // fhPAL must be filled before decodeRow, because the paletted and one-bit converters index it.
    takePalette();

    const QByteArrayView data = fPCXFile.data();
    const uchar* src = reinterpret_cast<const uchar*>(data.data());
    const uchar* end = src + data.size();
    int y = 0;
    // decodeRow advances src over the bytes it used; the loop stops at the first row it cannot
    // finish and leaves y at that row.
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
    // The encoded bytes are not needed after decoding; width and height stay available through
    // width() and height().
    fPCXFile.releaseData();
    return true;
}

void TPCXImage::takePalette()
{
    fhPAL.clear();
    // 24-bit files leave fhPAL empty, and their converter never reads it.
    const int colors = fPCXFile.pixelFormat() == 1 ? 2 : fPCXFile.pixelFormat() == 8 ? 256 : 0;
    for (int i = 0; i < colors; ++i)
        fhPAL.append(fPCXFile.palette().color(i));
}

// Encoding byte 0 marks uncompressed lines; every other value is run-length data.
const uchar* TPCXImage::decodePlaneLine(const uchar* src, const uchar* end, uchar* line) const
{
    const int lineBytes = fPCXFile.header().fBytesPerLine;
    if (fPCXFile.header().fCompressed != 0)
        return PcxRunLength::decodeLine(src, end, line, lineBytes);
    // A stored line that is cut off counts as the end of the data, which decode answers with black
    // rows.
    if (end - src < lineBytes)
        return nullptr;
    std::memcpy(line, src, size_t(lineBytes));
    return src + lineBytes;
}

bool TPCXImage::decodeRow(const uchar*& src, const uchar* end)
{
    // A null from any plane skips the planes after it, so a row is converted only when all its
    // planes were read.
    src = decodePlaneLine(src, end, fRLine.data());
    if (fPCXFile.pixelFormat() == 24) {
        if (src)
            src = decodePlaneLine(src, end, fGLine.data());
        if (src)
            src = decodePlaneLine(src, end, fBLine.data());
    }
    if (!src)
        return false;
    // checkHeader admits only depths 1, 8 and 24, so the default here is the one-bit case.
    switch (fPCXFile.pixelFormat()) {
    case 24:
        convertTrueColorRow();
        break;
    case 8:
        convertPalettedRow();
        break;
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
    const QRgb* colors = fhPAL.constData();
    const int width = fPCXFile.width();
    for (int x = 0; x < width; ++x)
        fP[x] = colors[line[x]];
}

void TPCXImage::convertOneBitRow()
{
    const uchar* line = fRLine.data();
    const QRgb* colors = fhPAL.constData();
    const int width = fPCXFile.width();
    for (int x = 0; x < width; ++x)
        fP[x] = colors[(line[x >> 3] >> (7 - (x & 7))) & 1];
}

bool TPCXImage::saveToFile(const QString& path, QString* error)
{
    // Refused pictures never create the file.
    if (!checkSavable(error))
        return false;
    // The file is finished only by commitSaveFile; every failure returns before that call.
    AtomicSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!saveToStream(file, error)) {
        // When the file itself reports an error, writeFailureReason(file) replaces the message
        // left by saveToStream.
        if (error && file.error() != QFileDevice::NoError)
            *error = writeFailureReason(file);
        return false;
    }
    return commitSaveFile(file, error);
}

bool TPCXImage::checkSavable(QString* error) const
{
    if (fBitmap.width() == 0 || fBitmap.height() == 0)
        return fail(error, PcxErrors::BitmapEmpty);
    if (fBitmap.width() > MaxHeaderWidth || fBitmap.height() > MaxHeaderHeight)
        return fail(error, PcxErrors::BitmapTooLarge);
    return true;
}

bool TPCXImage::saveToStream(QIODevice& device, QString* error)
{
    if (!checkSavable(error))
        return false;
    // savedForm fixes the layout: Mono for one-bit pictures, Indexed8 as it is and RGB32 for the
    // rest. onePlane covers the first two.
    const QImage source = savedForm();
    const bool onePlane = source.format() != QImage::Format_RGB32;
    // Mono packs eight pixels a byte, so width 10 gives 2 bytes; the other forms use one byte per
    // pixel per plane.
    const int lineBytes = source.format() == QImage::Format_Mono ? (source.width() + 7) / 8 : source.width();
    const int planes = onePlane ? 1 : 3;
    fPCXFile.setHeader(headerFor(source.format() == QImage::Format_Mono ? 1 : 8, quint8(planes), lineBytes));
    if (onePlane)
        fPCXFile.setPalette(paletteFromBitmap());
    // Encoding needs exactly one line per plane with no slack. Indexed8 encodes straight from the
    // scanline, and Mono uses only fRLine.
    fRLine.resize(size_t(lineBytes));
    fGLine.resize(size_t(lineBytes));
    fBLine.resize(size_t(lineBytes));

    // Rows are encoded and written one by one, so no full-size buffer is needed.
    uchar* begin = fPCXFile.reserveData(planes * PcxRunLength::maxEncodedSize(lineBytes) + PcxRunLength::OutputSlack);
    if (!begin)
        return fail(error, PcxErrors::OutOfMemory);
    bool written = fPCXFile.writeHeader(device);
    // The loop stops at the first failed write; later steps are skipped by testing written.
    for (int y = 0; written && y < source.height(); ++y) {
        // encodeRow returns the end of what it wrote, so the difference is the row's encoded
        // length.
        fPCXFile.setDataSize(encodeRow(source, y, begin) - begin);
        written = fPCXFile.writeData(device);
    }
    written = written && fPCXFile.writePaletteRecord(device);
    // The buffer is released whether or not writing succeeded.
    fPCXFile.releaseData();
    if (!written && error)
        *error = device.errorString();
    return written;
}

QImage TPCXImage::savedForm() const
{
    switch (fBitmap.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return fBitmap.convertToFormat(QImage::Format_Mono);
    case QImage::Format_Indexed8:
        // Indexed8 already has one byte per pixel, which encodeRow passes straight to the encoder.
        return fBitmap;
    default:
        return fBitmap.convertToFormat(QImage::Format_RGB32);
    }
}

TPCXImageHeader TPCXImage::headerFor(quint8 bitsPerPixel, quint8 planes, int bytesPerLine) const
{
    TPCXImageHeader header;
    header.fID = TPCXImageHeader::Id;
    header.fVersion = TPCXImageHeader::Version;
    // Saved files are always run-length encoded, which matches what encodeRow produces.
    header.fCompressed = 1;
    header.fBitsPerPixel = bitsPerPixel;
    // The window starts at 0,0, so each maximum is the size minus one: width 640 gives XMax 639.
    // checkSavable keeps both within 16 bits.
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
    // Only the first 256 entries fit the palette record; any others are left as a fresh
    // TPCXPalette holds them.
    const int colors = std::min<int>(table.size(), 256);
    for (int i = 0; i < colors; ++i)
        palette.setColor(i, table[i]);
    return palette;
}

uchar* TPCXImage::encodeRow(const QImage& source, int y, uchar* out)
{
    const int width = source.width();
    switch (source.format()) {
    case QImage::Format_Mono: {
        const int lineBytes = int(fRLine.size());
        std::memcpy(fRLine.data(), source.constScanLine(y), size_t(lineBytes));
        // The bits past the picture's right edge are not part of it.
        fRLine.back() &= uchar(0xFF << (lineBytes * 8 - width));
        return PcxRunLength::encodeLine(fRLine.data(), lineBytes, out);
    }
    case QImage::Format_Indexed8:
        // The line length is the width, one byte per pixel.
        return PcxRunLength::encodeLine(source.constScanLine(y), width, out);
    default:
        // The next row's address is passed only for prefetching; the last row has none.
        splitPlanes(reinterpret_cast<const QRgb*>(source.constScanLine(y)),
                    y + 1 < source.height() ? reinterpret_cast<const QRgb*>(source.constScanLine(y + 1)) : nullptr,
                    width);
        out = PcxRunLength::encodeLine(fRLine.data(), width, out);
        out = PcxRunLength::encodeLine(fGLine.data(), width, out);
        return PcxRunLength::encodeLine(fBLine.data(), width, out);
    }
}

void TPCXImage::splitPlanes(const QRgb* row, const QRgb* nextRow, int width)
{
    uchar* __restrict r = fRLine.data();
    uchar* __restrict g = fGLine.data();
    uchar* __restrict b = fBLine.data();
    int x = 0;
#if defined(__SSE2__)
    // Each step handles sixteen pixels in vector code; the scalar loop below takes the remaining 0
    // to 15 pixels, or all of them without SSE2.
    for (; width - x >= 16; x += 16) {
        // The next row comes from memory while this one is split and encoded.
        if (nextRow)
            _mm_prefetch(reinterpret_cast<const char*>(nextRow + x), _MM_HINT_T0);
        const __m128i pixels[4] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 4)),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 8)),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 12))};
        _mm_storeu_si128(reinterpret_cast<__m128i*>(r + x), channelOf<16>(pixels));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(g + x), channelOf<8>(pixels));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(b + x), channelOf<0>(pixels));
    }
#endif
    for (; x < width; ++x) {
        // QRgb holds red in bits 16 to 23, green in bits 8 to 15 and blue in bits 0 to 7.
        r[x] = uchar(row[x] >> 16);
        g[x] = uchar(row[x] >> 8);
        b[x] = uchar(row[x]);
    }
}
