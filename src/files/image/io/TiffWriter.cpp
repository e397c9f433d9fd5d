/*
 * Writes a Format_RGB32 picture as a little-endian classic TIFF with 8-bit RGB, LZW-compressed
 * strips. libtiff encodes the strips through a Sink over the device. Then this code writes its own
 * first directory at the file's end, with the long values just before it, and points the header at
 * it. That directory holds the layout entries built here, plus the non-layout entries of
 * `described`'s first directory. Before libtiff closes, the Sink is set to drop writes, so
 * libtiff's own directory never reaches the device. onePixelTiff lets libtiff write a whole 1x1
 * white file into memory.
 */
#include "image/io/TiffWriter.h"

#include "image/io/TiffHandles.h"
#include <QBuffer>
#include <QtEndian>

#include <tiffio.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// The uncompressed size a strip aims at; rowsPerStrip divides it by the 3 bytes per pixel of a
// row.
constexpr qsizetype kStripBytes = 256 * 1024;
// The largest value the 32-bit offsets and counts of a classic TIFF can hold.
constexpr qint64 kMaxClassicOffset = 0xFFFFFFFFLL;

// The TIFF field type codes used in the hand-built entries.
enum : quint16 { kShort = 3, kLong = 4, kRational = 5 };

// The device under libtiff. Once the strips are in, libtiff's own directory is not wanted (ours
// takes the metadata too): its closing writes are taken and dropped.
struct Sink {
    QIODevice* device;
    // Once set, it stays set: writeProc writes nothing more and returns -1.
    bool failed = false;
    bool dropping = false;
};

// The device is only written; every read yields no bytes.
tmsize_t readProc(thandle_t, void*, tmsize_t)
{
    return 0;
}

// Partial writes are continued until all bytes are written. A write of zero or fewer bytes marks
// the sink failed. While dropping, the bytes are discarded but reported as written.
tmsize_t writeProc(thandle_t handle, void* data, tmsize_t size)
{
    auto* sink = static_cast<Sink*>(handle);
    if (sink->dropping)
        return size;
    const auto* bytes = static_cast<const char*>(data);
    for (qint64 left = size; left > 0 && !sink->failed;) {
        const qint64 written = sink->device->write(bytes, left);
        sink->failed = written <= 0;
        bytes += written;
        left -= written;
    }
    return sink->failed ? -1 : size;
}

// While dropping, the device is not moved, but the target is still reported, so libtiff sees the
// seek succeed.
toff_t seekProc(thandle_t handle, toff_t offset, int whence)
{
    auto* sink = static_cast<Sink*>(handle);
    const qint64 base = whence == SEEK_CUR ? sink->device->pos() : whence == SEEK_END ? sink->device->size() : 0;
    const qint64 target = base + qint64(offset);
    if (sink->dropping)
        return toff_t(target);
    return sink->device->seek(target) ? toff_t(target) : toff_t(-1);
}

toff_t sizeProc(thandle_t handle)
{
    return toff_t(static_cast<Sink*>(handle)->device->size());
}

// Errors and warnings are swallowed. A failure shows only through libtiff's return values and
// sink.failed.
int quietHandler(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

std::unique_ptr<TIFF, TiffCloser> openForWriting(Sink& sink)
{
    std::unique_ptr<TIFFOpenOptions, TiffOptionsFree> options(TIFFOpenOptionsAlloc());
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), quietHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), quietHandler, nullptr);
    // "l" asks libtiff for little-endian byte order, matching the "II" header that writeDirectory
    // writes and metadataEntries accepts.
    return std::unique_ptr<TIFF, TiffCloser>(TIFFClientOpenExt("tiff", "wl", &sink, readProc, writeProc, seekProc,
                                                               tiffCloseNothing, sizeProc, tiffMapNothing,
                                                               tiffUnmapNothing, options.get()));
}

int rowsPerStrip(const QImage& rgb32)
{
    // Width 1000 gives 262144 / 3000 = 87 rows. A row wider than kStripBytes gives 0, clamped to
    // 1. A short picture is clamped to its height.
    return int(std::clamp<qsizetype>(kStripBytes / (qsizetype(rgb32.width()) * 3), 1, rgb32.height()));
}

void setStructure(TIFF* tiff, const QImage& rgb32, int stripRows)
{
    // Only what libtiff needs to encode the strips. The directory that reaches the file is built
    // in writeDirectory.
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(rgb32.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(rgb32.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(stripRows));
}

// Drops the top byte of each pixel and writes R, G, B, the contiguous order PHOTOMETRIC_RGB asks.
void toRgb24(const QImage& rgb32, int y, uchar* out)
{
    const auto* in = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
    for (int x = 0; x < rgb32.width(); ++x) {
        *out++ = uchar(qRed(in[x]));
        *out++ = uchar(qGreen(in[x]));
        *out++ = uchar(qBlue(in[x]));
    }
}

// One directory entry as it goes into the file: tag, type, count and the 4 bytes of its value
// (the value itself or where it lies), little-endian like the rest of the file.
struct Entry {
    quint16 type;
    quint32 count;
    // A value shorter than 4 bytes, stored as a little-endian quint32, lands in the entry's first
    // bytes. A one-count SHORT can therefore sit here directly.
    quint32 value;
};
using Directory = std::map<quint16, Entry>;

// The entries of the first directory of `described` that describe the picture rather than its
// pixels' layout (which ours gives); their values stay where `described` put them.
Directory metadataEntries(const QByteArray& described)
{
    Directory entries;
    // Only a little-endian TIFF is read; anything else contributes no metadata.
    if (described.size() < 8 || !described.startsWith("II*"))
        return entries;
    const auto* bytes = reinterpret_cast<const uchar*>(described.constData());
    const quint32 at = qFromLittleEndian<quint32>(bytes + 4);
    // The size is at least 8 here, so subtracting 2 cannot wrap. The directory's count must lie
    // inside the bytes.
    if (at > quint32(described.size()) - 2)
        return entries;
    const quint16 count = qFromLittleEndian<quint16>(bytes + at);
    // Every 12-byte entry must lie inside `described` before any is read.
    if (qint64(at) + 2 + qint64(count) * 12 > described.size())
        return entries;
    static const quint16 kLayout[] = {254, 256, 257, 258, 259, 262, 273, 277, 278, 279,
                                      284, 317, 320, 322, 323, 324, 325, 338, 339};
    for (quint16 i = 0; i < count; ++i) {
        const uchar* entry = bytes + at + 2 + i * 12;
        const quint16 tag = qFromLittleEndian<quint16>(entry);
        // Kept values are copied unchanged. An offset in them still points into `described`, which
        // is why writeTiff writes `described` at the file's start. A repeated tag keeps its last
        // entry.
        if (std::find(std::begin(kLayout), std::end(kLayout), tag) == std::end(kLayout))
            entries[tag] = {qFromLittleEndian<quint16>(entry + 2), qFromLittleEndian<quint32>(entry + 4),
                            qFromLittleEndian<quint32>(entry + 8)};
    }
    return entries;
}

// `fits` is only ever cleared, so it gathers across calls. A value above the classic limit is
// still truncated into the bytes, and writeDirectory then fails on `fits`.
QByteArray littleEndianLongs(const uint64_t* values, uint32_t count, bool& fits)
{
    QByteArray bytes(qsizetype(count) * 4, Qt::Uninitialized);
    for (uint32_t i = 0; i < count; ++i) {
        fits = fits && values[i] <= uint64_t(kMaxClassicOffset);
        qToLittleEndian<quint32>(quint32(values[i]), bytes.data() + i * 4);
    }
    return bytes;
}

bool writeBytes(QIODevice& device, const QByteArray& bytes)
{
    // A short write counts as a failure.
    return device.write(bytes) == bytes.size();
}

// The values too long for their entries, gathered to go in one write before the directory, each
// at an even offset as TIFF asks.
class OutOfLine {
public:
    // `start` is the absolute file offset where bytes() will be written; writeDirectory passes an
    // even one.
    explicit OutOfLine(qint64 start)
        : m_start(start)
    {
    }
    quint32 place(const QByteArray& value)
    {
        // Each value is padded to even length, so the next value and end() stay even. For example,
        // with start 1002, a 6-byte value goes at 1002 and the next at 1008.
        const qint64 at = m_start + m_bytes.size();
        m_bytes += value;
        if (m_bytes.size() & 1)
            m_bytes += '\0';
        return quint32(at);
    }
    qint64 end() const { return m_start + m_bytes.size(); }
    const QByteArray& bytes() const { return m_bytes; }

private:
    qint64 m_start;
    QByteArray m_bytes;
};

QByteArray littleEndianRational(quint32 numerator, quint32 denominator)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian<quint32>(numerator, bytes.data());
    qToLittleEndian<quint32>(denominator, bytes.data() + 4);
    return bytes;
}

// The picture's resolution in dots per centimetre, exactly as it is kept, unless the metadata
// brings the file's own.
void addResolution(Directory& entries, OutOfLine& values, const QImage& rgb32)
{
    if (entries.count(282) != 0 || rgb32.dotsPerMeterX() <= 0 || rgb32.dotsPerMeterY() <= 0)
        return;
    // The metre counts over 100 give dots per centimetre without rounding; 2835/100 is 28.35.
    entries[282] = {kRational, 1, values.place(littleEndianRational(quint32(rgb32.dotsPerMeterX()), 100))};
    entries[283] = {kRational, 1, values.place(littleEndianRational(quint32(rgb32.dotsPerMeterY()), 100))};
    entries[296] = {kShort, 1, RESUNIT_CENTIMETER};
}

QByteArray directoryBytes(const Directory& entries)
{
    // The trailing 4 zero bytes are the next-directory offset, so the file has one directory.
    // std::map iterates in ascending tag order, which TIFF directories require.
    QByteArray directory(2 + 12 * qsizetype(entries.size()) + 4, '\0');
    qToLittleEndian<quint16>(quint16(entries.size()), directory.data());
    char* at = directory.data() + 2;
    for (const auto& [tag, entry] : entries) {
        qToLittleEndian<quint16>(tag, at);
        qToLittleEndian<quint16>(entry.type, at + 2);
        qToLittleEndian<quint32>(entry.count, at + 4);
        qToLittleEndian<quint32>(entry.value, at + 8);
        at += 12;
    }
    return directory;
}

// Our first directory at the end of the file, the values too long for an entry before it, and
// the header pointing at it.
bool writeDirectory(QIODevice& device, TIFF* tiff, const QImage& rgb32, int stripRows, Directory entries)
{
    const uint32_t strips = TIFFNumberOfStrips(tiff);
    uint64_t* offsets = nullptr;
    uint64_t* counts = nullptr;
    // libtiff keeps these arrays as 64-bit values; they are narrowed below and checked through
    // `fits`.
    if (!TIFFGetField(tiff, TIFFTAG_STRIPOFFSETS, &offsets) || !TIFFGetField(tiff, TIFFTAG_STRIPBYTECOUNTS, &counts))
        return false;
    bool fits = true;
    const qint64 end = device.size();
    // If the strips end at an odd offset such as 1001, the values start at 1002. The pad byte is
    // written in the final step.
    OutOfLine values(end + (end & 1));
    const QByteArray offsetBytes = littleEndianLongs(offsets, strips, fits);
    const QByteArray countBytes = littleEndianLongs(counts, strips, fits);
    entries[256] = {kLong, 1, quint32(rgb32.width())};
    entries[257] = {kLong, 1, quint32(rgb32.height())};
    // Three 2-byte shorts do not fit in the 4-byte field, so the bits per sample go out of line.
    entries[258] = {kShort, 3, values.place(QByteArray("\x08\0\x08\0\x08\0", 6))};
    entries[259] = {kShort, 1, COMPRESSION_LZW};
    entries[262] = {kShort, 1, PHOTOMETRIC_RGB};
    // A single strip's offset and byte count fit in the entry itself; longer arrays go out of
    // line.
    entries[273] = {kLong, strips, strips == 1 ? quint32(offsets[0]) : values.place(offsetBytes)};
    entries[277] = {kShort, 1, 3};
    entries[278] = {kLong, 1, quint32(stripRows)};
    entries[279] = {kLong, strips, strips == 1 ? quint32(counts[0]) : values.place(countBytes)};
    entries[284] = {kShort, 1, PLANARCONFIG_CONTIG};
    addResolution(entries, values, rgb32);
    const QByteArray directory = directoryBytes(entries);
    // The directory begins at values.end(), so it must also lie within 32-bit offsets.
    if (!fits || values.end() + directory.size() > kMaxClassicOffset)
        return false;
    QByteArray header("II*\0\0\0\0\0", 8);
    qToLittleEndian<quint32>(quint32(values.end()), header.data() + 4);
    // The strips stay as libtiff placed them. Then padding, values and directory follow at the
    // end, and the header is overwritten last at offset 0.
    return device.seek(end) && writeBytes(device, QByteArray(end & 1, '\0')) && writeBytes(device, values.bytes())
        && writeBytes(device, directory) && device.seek(0) && writeBytes(device, header);
}

bool writeStrips(TIFF* tiff, const QImage& rgb32, int stripRows)
{
    const qsizetype rowBytes = qsizetype(rgb32.width()) * 3;
    // Sized for a full strip; the last strip may pass fewer rows.
    std::vector<uchar> band(size_t(rowBytes * stripRows));
    for (int top = 0, strip = 0; top < rgb32.height(); top += stripRows, ++strip) {
        const int rows = std::min(stripRows, rgb32.height() - top);
        for (int y = 0; y < rows; ++y)
            toRgb24(rgb32, top + y, band.data() + y * rowBytes);
        if (TIFFWriteEncodedStrip(tiff, uint32_t(strip), band.data(), tmsize_t(rows * rowBytes)) < 0)
            return false;
    }
    return true;
}

} // namespace

bool writeTiff(const QImage& rgb32, QIODevice& device, const QByteArray& described)
{
    // Only Format_RGB32 is accepted; toRgb24 reads each pixel as a QRgb.
    if (rgb32.isNull() || rgb32.format() != QImage::Format_RGB32)
        return false;
    Directory entries = metadataEntries(described);
    // The header is written over at the end; the described file keeps its place at the start.
    const QByteArray start = entries.empty() ? QByteArray(8, '\0') : described;
    if (!writeBytes(device, start))
        return false;
    Sink sink{&device};
    auto tiff = openForWriting(sink);
    if (!tiff)
        return false;
    const int stripRows = rowsPerStrip(rgb32);
    setStructure(tiff.get(), rgb32, stripRows);
    // writeDirectory runs while libtiff is still open, because it reads libtiff's strip offsets
    // and byte counts.
    const bool written = writeStrips(tiff.get(), rgb32, stripRows) && !sink.failed
        && writeDirectory(device, tiff.get(), rgb32, stripRows, std::move(entries));
    // Must come before the reset: TIFFClose's directory and header writes are then discarded
    // instead of overwriting the directory written above.
    sink.dropping = true;
    tiff.reset();
    return written && !sink.failed;
}

QByteArray onePixelTiff()
{
    // Unlike writeTiff, dropping is never set here, so libtiff's own directory and header make up
    // the file.
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Sink sink{&buffer};
    auto tiff = openForWriting(sink);
    if (!tiff)
        return {};
    setStructure(tiff.get(), pixel, 1);
    const uchar white[3] = {255, 255, 255};
    const bool written = TIFFWriteEncodedStrip(tiff.get(), 0, const_cast<uchar*>(white), 3) >= 0;
    tiff.reset();
    // An encoding or write failure yields an empty array instead of a partial file.
    return written && !sink.failed ? bytes : QByteArray();
}
