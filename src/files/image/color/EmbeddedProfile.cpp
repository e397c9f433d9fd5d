/*
 * Finds the ICC profile a picture file carries by walking its container through a QIODevice and
 * reading only what each step needs. Every read goes through readAt, which refuses negative
 * offsets, lengths over kMaxProfileBytes and anything past the device's end. A corrupt length
 * therefore ends the search with an empty result instead of a huge read. JPEG, PNG, WebP and TIFF
 * are parsed here; AVIF, HEIF and JPEG XL are read whole and handed to the container libraries.
 * readEmbeddedProfile picks the parser by extension and turns any exception into an empty result.
 */
#include "image/color/EmbeddedProfile.h"

#include "image/color/ContainerProfile.h"
#include "image/common/EncodedBytes.h"

#include <QtEndian>

#include <zlib.h>

#include <array>
#include <map>
#include <optional>

namespace {

// Gives nullopt when a check fails, the seek fails, or the device returns fewer bytes than asked
// for.
std::optional<QByteArray> readAt(QIODevice& device, qint64 offset, qint64 length)
{
    if (offset < 0 || length < 0 || length > kMaxProfileBytes || offset > device.size()
        || length > device.size() - offset || !device.seek(offset))
        return std::nullopt;
    QByteArray bytes = device.read(length);
    if (bytes.size() != length)
        return std::nullopt;
    return bytes;
}

// The caller must hold at least four bytes from `at` onwards.
quint32 bigEndian32(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// JPEG: APP2 segments "ICC_PROFILE\0", each with its number and the count, before the scan.
constexpr uchar kApp2 = 0xE2;
constexpr uchar kStartOfScan = 0xDA;
constexpr uchar kEndOfImage = 0xD9;
const QByteArray kIccSignature("ICC_PROFILE\0", 12);

// These markers carry no length field, so the walk only steps past their two bytes.
bool isStandaloneMarker(uchar marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Chunk numbers run from 1 to count. With count 3 and only chunks 1 and 3 present, the result is
// empty. A count of 0, which means no ICC segment was seen, also gives empty.
QByteArray joinedChunks(const std::map<int, QByteArray>& chunks, int count)
{
    QByteArray profile;
    for (int number = 1; number <= count; ++number) {
        const auto chunk = chunks.find(number);
        if (chunk == chunks.end() || profile.size() + chunk->second.size() > kMaxProfileBytes)
            return {};
        profile += chunk->second;
    }
    return profile;
}

QByteArray jpegProfile(QIODevice& device)
{
    const auto start = readAt(device, 0, 2);
    // Checks for the start-of-image marker before walking any segments.
    if (!start || uchar(start->at(0)) != 0xFF || uchar(start->at(1)) != 0xD8)
        return {};
    std::map<int, QByteArray> chunks;
    int count = 0;
    qint64 at = 2;
    while (true) {
        const auto marker = readAt(device, at, 2);
        if (!marker || uchar(marker->at(0)) != 0xFF)
            return {};
        const uchar code = uchar(marker->at(1));
        // Fill bytes: for FF FF E2 the first FF is skipped by one byte, so the next read sees FF
        // E2.
        if (code == 0xFF) {
            ++at;
            continue;
        }
        at += 2;
        // Profile segments come before the scan, and the bytes after it are entropy-coded data
        // that cannot be walked as segments.
        if (code == kStartOfScan || code == kEndOfImage)
            break;
        if (isStandaloneMarker(code))
            continue;
        const auto lengthBytes = readAt(device, at, 2);
        if (!lengthBytes)
            return {};
        // The length counts its own two bytes. The payload is therefore length − 2 bytes starting
        // after it, and the next marker lies `length` bytes on.
        const qint64 length = qFromBigEndian<quint16>(lengthBytes->constData());
        if (length < 2)
            return {};
        // Room for the 12-byte signature, the sequence number and the count, plus the 2 length
        // bytes: 16 in all.
        if (code == kApp2 && length >= 2 + kIccSignature.size() + 2) {
            const auto payload = readAt(device, at + 2, length - 2);
            if (!payload)
                return {};
            if (payload->startsWith(kIccSignature)) {
                const int number = uchar(payload->at(kIccSignature.size()));
                // The count comes from the last ICC segment read, and a repeated number replaces
                // the earlier chunk.
                count = uchar(payload->at(kIccSignature.size() + 1));
                chunks[number] = payload->mid(kIccSignature.size() + 2);
            }
        }
        at += length;
    }
    return joinedChunks(chunks, count);
}

// PNG: the iCCP chunk before the first IDAT holds a name, a method byte and a zlib stream.
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Inflates in 64 KiB steps until the stream ends, zlib reports anything else, or the output passes
// the limit. Only a complete stream within the limit is returned, so a truncated one gives empty.
QByteArray inflated(const QByteArray& compressed)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    // zlib's input pointer is not const, but inflate only reads through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    QByteArray out;
    std::array<char, 65536> buffer;
    int status = Z_OK;
    while (status == Z_OK && out.size() <= kMaxProfileBytes) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = uInt(buffer.size());
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer.data(), qsizetype(buffer.size() - stream.avail_out));
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END && out.size() <= kMaxProfileBytes ? out : QByteArray();
}

QByteArray pngProfile(QIODevice& device)
{
    if (readAt(device, 0, kPngSignature.size()) != kPngSignature)
        return {};
    qint64 at = kPngSignature.size();
    while (true) {
        const auto header = readAt(device, at, 8);
        if (!header)
            return {};
        // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, hence the step of
        // 12 + length below.
        const qint64 length = bigEndian32(*header, 0);
        const QByteArray type = header->mid(4, 4);
        // iCCP must come before the image data, so reaching IDAT or IEND means there is none.
        if (type == "IDAT" || type == "IEND")
            return {};
        if (type == "iCCP") {
            const auto data = readAt(device, at + 8, length);
            // If the data could not be read, nameEnd is −1, so the check below stops before
            // dereferencing.
            const qsizetype nameEnd = data ? data->indexOf('\0') : -1;
            // Needs a keyword of at least one byte, then its null, then a compression-method byte
            // of 0, with the zlib stream after it.
            if (nameEnd < 1 || nameEnd + 2 > data->size() || data->at(nameEnd + 1) != 0)
                return {};
            return inflated(data->mid(nameEnd + 2));
        }
        at += 12 + length;
    }
}

// WebP: RIFF chunks, each padded to an even length; ICCP comes before the picture's data.
QByteArray webpProfile(QIODevice& device)
{
    const auto header = readAt(device, 0, 12);
    // Bytes 4 to 8 hold the RIFF size and are not used; the form type must be WEBP.
    if (!header || !header->startsWith("RIFF") || header->mid(8, 4) != "WEBP")
        return {};
    qint64 at = 12;
    while (true) {
        const auto chunk = readAt(device, at, 8);
        if (!chunk)
            return {};
        // A little-endian size that excludes the 8-byte header. Odd sizes are padded: a 13-byte
        // chunk puts the next one 8 + 13 + 1 = 22 bytes on.
        const qint64 length = qFromLittleEndian<quint32>(chunk->constData() + 4);
        // The first ICCP chunk is returned; if it cannot be read, the result is empty.
        if (chunk->startsWith("ICCP"))
            return readAt(device, at + 8, length).value_or(QByteArray());
        at += 8 + length + (length & 1);
    }
}

// TIFF: tag 34675 of the first directory; BigTIFF files are not looked into.
constexpr quint16 kIccTag = 34675;
constexpr qint64 kEntrySize = 12;

QByteArray tiffProfile(QIODevice& device)
{
    const auto header = readAt(device, 0, 8);
    if (!header)
        return {};
    // The byte-order mark chooses how every later 16- and 32-bit field is read.
    const bool little = header->startsWith("II*\0");
    if (!little && !header->startsWith(QByteArray("MM\0*", 4)))
        return {};
    const auto u16 = [little](const char* p) {
        return little ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
    };
    const auto u32 = [little](const char* p) {
        return little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    };
    // Bytes 4 to 8 of the header give the offset of the first directory.
    const qint64 directory = u32(header->constData() + 4);
    const auto countBytes = readAt(device, directory, 2);
    if (!countBytes)
        return {};
    // A 16-bit entry count, each entry 12 bytes: tag, type, count and a value or offset.
    const auto entries = readAt(device, directory + 2, qint64(u16(countBytes->constData())) * kEntrySize);
    if (!entries)
        return {};
    for (qsizetype entry = 0; entry < entries->size(); entry += kEntrySize) {
        const char* p = entries->constData() + entry;
        if (u16(p) != kIccTag)
            continue;
        // The count is taken as a byte length. Up to four bytes sit inline in the value field;
        // longer data lies at the offset stored there.
        const qint64 length = u32(p + 4);
        if (length <= 4)
            return QByteArray(p + 8, qsizetype(length));
        return readAt(device, u32(p + 8), length).value_or(QByteArray());
    }
    return {};
}

QByteArray containerProfile(QIODevice& device, QByteArray (*profileOf)(const QByteArray&), qint64 maxFileBytes)
{
    QByteArray file;
    // Reads the whole file, up to maxFileBytes, from its start; any failure gives empty.
    if (!device.seek(0) || !readEncodedBytes(device, maxFileBytes, file, nullptr))
        return {};
    return profileOf(file);
}

} // namespace

bool describesRgb(const QByteArray& profile)
{
    // An ICC header names its data colour space in the four bytes from offset 16, with RGB spelled
    // with a trailing space.
    constexpr qsizetype kColourSpaceAt = 16;
    return profile.size() >= kColourSpaceAt + 4 && profile.mid(kColourSpaceAt, 4) == "RGB ";
}

QByteArray readEmbeddedProfile(QIODevice& device, const QString& extension, qint64 maxFileBytes)
{
    // Extensions are compared exactly as given, so the caller must lower-case them. An unknown
    // extension falls through to empty.
    try {
        if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
            return jpegProfile(device);
        if (extension == QLatin1String("png"))
            return pngProfile(device);
        if (extension == QLatin1String("tif") || extension == QLatin1String("tiff"))
            return tiffProfile(device);
        if (extension == QLatin1String("webp"))
            return webpProfile(device);
        if (extension == QLatin1String("avif"))
            return containerProfile(device, avifProfile, maxFileBytes);
        if (extension == QLatin1String("heic") || extension == QLatin1String("heif"))
            return containerProfile(device, heifProfile, maxFileBytes);
        if (extension == QLatin1String("jxl"))
            return containerProfile(device, jxlProfile, maxFileBytes);
    } catch (...) {
    }
    return {};
}
