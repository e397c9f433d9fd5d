/*
 * Reads and writes the outer layer of a PCX file: the header, the encoded picture bytes and, for
 * depths 1 and 8, the palette record stored at the very end. Loading passes from path to device to
 * byte array. loadFromData checks the header, cuts the palette record off the end and the header
 * off the front, and keeps the remaining encoded bytes with fCurrentPos at their size, so data()
 * shows them all. Writing is driven by the caller in a fixed order: setHeader, writeHeader, then
 * for each part reserveData, fill, setDataSize and writeData, and finally writePaletteRecord. Both
 * loading and writing go through setHeader, which is where width, height, pixel format and colour
 * depth are derived.
 */
#include "image/pcx/TPCXFile.h"

#include "image/pcx/PcxErrors.h"
#include "save/AtomicSave.h"

#include <QFile>

#include <new>

namespace {
constexpr int MaxWidth = 4095;

bool fail(QString* error, const char* text)
{
    if (error)
        *error = QString::fromLatin1(text);
    return false;
}

// Depths 1 and 8 carry a palette record after the data; loading requires one and
// writePaletteRecord writes one only for these depths.
bool hasPaletteRecord(quint8 depth)
{
    return depth == 1 || depth == 8;
}

// One-bit lines pack eight pixels a byte, rounded up: width 10 needs (10+7)/8 = 2 bytes. Other
// depths need one byte per pixel, which for 24-bit files is checked per plane line.
int bytesNeededPerLine(int width, quint8 depth)
{
    return depth == 1 ? (width + 7) / 8 : width;
}

bool checkHeader(const TPCXImageHeader& header, QString* error)
{
    if (header.fID != TPCXImageHeader::Id)
        return fail(error, PcxErrors::IllegalIdentification);
    if (header.fVersion != TPCXImageHeader::Version)
        return fail(error, PcxErrors::UnsupportedVersion);
    // An empty window has no picture to show, so it counts as an illegal entry too.
    if (header.width() < 1)
        return fail(error, PcxErrors::IllegalWidth);
    if (header.height() < 1)
        return fail(error, PcxErrors::IllegalHeight);
    if (header.width() > MaxWidth)
        return fail(error, PcxErrors::WidthTooLarge);
    const quint8 depth = header.depth();
    if (depth != 1 && depth != 8 && depth != 24)
        return fail(error, PcxErrors::UnsupportedFormat);
    // A line shorter than its pixels need would leave pixels undecoded, so it is refused; longer
    // lines pass, and the row converters read only the first width pixels.
    if (header.fBytesPerLine < bytesNeededPerLine(header.width(), depth))
        return fail(error, PcxErrors::UnsupportedFormat);
    return true;
}
} // namespace

bool TPCXFile::loadFromFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return loadFromStream(file, error);
}

bool TPCXFile::loadFromStream(QIODevice& device, QString* error)
{
    QByteArray bytes = device.readAll();
    // A read that fails midway (a damaged disk, a cancelled load) is no shorter file.
    if (!device.isSequential() && device.pos() < device.size())
        return fail(error, PcxErrors::StreamReadError);
    return loadFromData(std::move(bytes), error);
}

bool TPCXFile::loadFromData(QByteArray bytes, QString* error)
{
    if (bytes.size() < TPCXImageHeader::Size)
        return fail(error, PcxErrors::StreamReadError);
    // The size check above guarantees that fromBytes has its full Size bytes.
    const auto header = TPCXImageHeader::fromBytes(reinterpret_cast<const uchar*>(bytes.constData()));
    if (!checkHeader(header, error))
        return false;
    const bool withPalette = hasPaletteRecord(header.depth());
    TPCXPalette palette;
    if (withPalette) {
        if (bytes.size() < TPCXImageHeader::Size + TPCXPalette::Size)
            return fail(error, PcxErrors::StreamReadError);
        // The palette record is the last TPCXPalette::Size bytes of the file; truncating here
        // keeps those bytes out of the encoded data.
        const qsizetype paletteStart = bytes.size() - TPCXPalette::Size;
        palette = TPCXPalette::fromBytes(reinterpret_cast<const uchar*>(bytes.constData()) + paletteStart);
        if (palette.fSignature != TPCXPalette::Signature)
            return fail(error, PcxErrors::InvalidPaletteSignature);
        bytes.truncate(paletteStart);
    }
    // Removing from the front of an unshared array moves its start; nothing is copied.
    bytes.remove(0, TPCXImageHeader::Size);
    // Members change only after every check has passed, so a failed load leaves the previously
    // loaded file intact.
    setHeader(header);
    fPCXPalette = palette;
    fHasPalette = withPalette;
    fPCXData = std::move(bytes);
    // fCurrentPos is how many bytes data() exposes; after a load, that is all of them.
    fCurrentPos = fPCXData.size();
    return true;
}

void TPCXFile::setHeader(const TPCXImageHeader& header)
{
    fPCXHeader = header;
    fWidth = header.width();
    fHeight = header.height();
    fPixelFormat = header.depth();
    // The colour count is two to the power of the depth: depth 1 gives 2, depth 8 gives 256 and
    // depth 24 gives 16777216. The guard keeps the shift below 32, so larger depths give 0.
    fColorDepth = fPixelFormat < 32 ? quint32(1) << fPixelFormat : 0;
}

uchar* TPCXFile::reserveData(qsizetype bytes)
{
    // A fresh buffer holds no data yet, so setDataSize must follow the filling before writeData is
    // called.
    fCurrentPos = 0;
    // An allocation failure surfaces as std::bad_alloc; it becomes nullptr with an empty buffer,
    // and the old data are gone either way.
    try {
        fPCXData = QByteArray(bytes, Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        fPCXData = QByteArray();
        return nullptr;
    }
    return reinterpret_cast<uchar*>(fPCXData.data());
}

void TPCXFile::releaseData()
{
    fPCXData = QByteArray();
    fCurrentPos = 0;
}

bool TPCXFile::writeHeader(QIODevice& device) const
{
    uchar bytes[TPCXImageHeader::Size];
    fPCXHeader.toBytes(bytes);
    return writeAll(device, reinterpret_cast<const char*>(bytes), sizeof bytes);
}

bool TPCXFile::writeData(QIODevice& device) const
{
    // Only the first fCurrentPos bytes, as set by setDataSize, are written; the rest of the
    // reserved buffer is spare room.
    return writeAll(device, fPCXData.constData(), fCurrentPos);
}

bool TPCXFile::writePaletteRecord(QIODevice& device)
{
    // fHasPalette is recomputed from the depth given to setHeader, so afterwards it describes the
    // file just written.
    fHasPalette = hasPaletteRecord(fPixelFormat);
    if (!fHasPalette)
        return true;
    uchar bytes[TPCXPalette::Size];
    fPCXPalette.toBytes(bytes);
    return writeAll(device, reinterpret_cast<const char*>(bytes), sizeof bytes);
}
