/*
 * Embeds an ICC profile into an already encoded JPEG, PNG or WebP file. withEmbeddedProfile checks
 * the profile and picks the writer by extension. The JPEG writer splits the profile into numbered
 * APP2 segments among the APPn headers. The PNG writer deflates it into an iCCP chunk with its own
 * CRC right after IHDR. The WebP writer leaves the container work to libwebpmux. Each writer
 * returns its input unchanged when the bytes do not start as its format requires.
 */
#include "image/color/ProfileEmbedding.h"

#include "image/color/EmbeddedProfile.h"

#include <QtEndian>

#include <webp/mux.h>
#include <zlib.h>

#include <memory>

namespace {

// JPEG: a segment holds at most 65533 bytes; the signature, number and count take 14 of them.
constexpr qsizetype kMaxChunkBytes = 65533 - 14;
// The chunk number and the chunk count are one byte each.
constexpr int kMaxChunks = 255;
const QByteArray kIccSignature("ICC_PROFILE\0", 12);

QByteArray app2Segment(const QByteArray& part, int number, int count)
{
    QByteArray segment("\xFF\xE2\0\0", 4);
    // The length field counts itself (2), the signature (12), number and count (2) and the data,
    // but not the marker. A 1000-byte part gives 1016.
    qToBigEndian<quint16>(quint16(2 + kIccSignature.size() + 2 + part.size()), segment.data() + 2);
    return segment + kIccSignature + char(number) + char(count) + part;
}

bool isIccSegment(const QByteArray& jpeg, qsizetype at, qsizetype length)
{
    // The length must cover at least the length field and the signature before the signature is
    // compared.
    return uchar(jpeg[at + 1]) == 0xE2 && length >= 2 + kIccSignature.size()
        && jpeg.mid(at + 4, kIccSignature.size()) == kIccSignature;
}

// The chunks go after the APP0/APP1 headers a reader looks for first; old ones are left out.
QByteArray jpegWithProfile(const QByteArray& jpeg, const QByteArray& profile)
{
    // Rounded-up division: a 150000-byte profile in parts of 65519 bytes needs 3 chunks. More than
    // 255 cannot be numbered, so the file stays as it was.
    const qsizetype count = (profile.size() + kMaxChunkBytes - 1) / kMaxChunkBytes;
    if (jpeg.size() < 4 || !jpeg.startsWith("\xFF\xD8") || count > kMaxChunks)
        return jpeg;
    QByteArray out = jpeg.left(2);
    qsizetype at = 2;
    bool placed = false;
    // Only APP0 to APP15 segments are walked. The first other marker, or a segment that runs past
    // the end, stops the walk, and everything from there is copied as it stands.
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        const uchar marker = uchar(jpeg[at + 1]);
        const qsizetype length = qFromBigEndian<quint16>(jpeg.constData() + at + 2);
        if (marker < 0xE0 || marker > 0xEF || at + 2 + length > jpeg.size())
            break;
        // The first segment beyond APP1 is where the chunks go, so APP0 and APP1 stay ahead of
        // them.
        if (marker > 0xE1 && !placed) {
            for (qsizetype i = 0; i < count; ++i)
                out += app2Segment(profile.mid(i * kMaxChunkBytes, kMaxChunkBytes), int(i + 1), int(count));
            placed = true;
        }
        // Existing ICC segments are dropped so the new profile replaces them rather than mixing
        // with their chunks.
        if (!isIccSegment(jpeg, at, length))
            out += jpeg.mid(at, 2 + length);
        at += 2 + length;
    }
    // With no APP2 to APP15 segment, the chunks go where the walk stopped, before the rest of the
    // file.
    if (!placed)
        for (qsizetype i = 0; i < count; ++i)
            out += app2Segment(profile.mid(i * kMaxChunkBytes, kMaxChunkBytes), int(i + 1), int(count));
    return out + jpeg.mid(at);
}

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
// Signature 8, chunk length 4, type 4, IHDR data 13 and CRC 4: IHDR ends at byte 33.
constexpr qsizetype kIhdrEnd = 8 + 4 + 4 + 13 + 4;

// A PNG chunk is the big-endian length of the data alone, the type, the data, then a CRC-32
// computed over type and data only.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += type + data;
    const QByteArray checked = type + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(checked.constData()), uInt(checked.size()))),
                          crc.data());
    return chunk + crc;
}

QByteArray deflated(const QByteArray& data)
{
    // compressBound gives the worst case; compress2 writes the real size back into `size`, to
    // which the buffer is cut. A failure gives empty bytes, which the caller takes as "leave the
    // file alone".
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                  uLong(data.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        return {};
    out.truncate(qsizetype(size));
    return out;
}

// iCCP must come before PLTE and IDAT: right after IHDR; an old one is left out.
QByteArray pngWithProfile(const QByteArray& png, const QByteArray& profile)
{
    const QByteArray compressed = deflated(profile);
    // Bytes 12 to 15 hold the type of the first chunk after the 8-byte signature and 4-byte
    // length, which must be IHDR.
    if (compressed.isEmpty() || !png.startsWith(kPngSignature) || png.mid(12, 4) != "IHDR")
        return png;
    // iCCP data is the profile name, its null terminator, compression method 0, then the zlib
    // stream.
    QByteArray out = png.left(kIhdrEnd) + pngChunk("iCCP", QByteArray("ICC Profile\0\0", 13) + compressed);
    qsizetype at = kIhdrEnd;
    while (at + 12 <= png.size()) {
        const qsizetype length = qFromBigEndian<quint32>(png.constData() + at);
        // A chunk whose declared length overruns the file means the file is not sound PNG, so the
        // original comes back.
        if (length > png.size() - at - 12)
            return png;
        // An sRGB chunk is dropped along with old iCCP chunks, since it would contradict the
        // embedded profile.
        if (png.mid(at + 4, 4) != "iCCP" && png.mid(at + 4, 4) != "sRGB")
            out += png.mid(at, 12 + length);
        at += 12 + length;
    }
    return out;
}

struct MuxDeleter {
    void operator()(WebPMux* mux) const { WebPMuxDelete(mux); }
};

QByteArray webpWithProfile(const QByteArray& webp, const QByteArray& profile)
{
    const WebPData input{reinterpret_cast<const uint8_t*>(webp.constData()), size_t(webp.size())};
    // With copy flag 0 the mux refers to `webp`'s bytes rather than copying them, so those bytes
    // must outlive it; they do, as the mux dies in this call.
    const std::unique_ptr<WebPMux, MuxDeleter> mux(WebPMuxCreate(&input, 0));
    const WebPData icc{reinterpret_cast<const uint8_t*>(profile.constData()), size_t(profile.size())};
    WebPData output{nullptr, 0};
    if (!mux || WebPMuxSetChunk(mux.get(), "ICCP", &icc, 0) != WEBP_MUX_OK
        || WebPMuxAssemble(mux.get(), &output) != WEBP_MUX_OK)
        return webp;
    QByteArray out(reinterpret_cast<const char*>(output.bytes), qsizetype(output.size));
    // The assembled buffer belongs to libwebp, so it is copied into the QByteArray and then freed.
    WebPDataClear(&output);
    return out;
}

} // namespace

QByteArray withEmbeddedProfile(const QByteArray& encoded, const QString& extension, const QByteArray& profile)
{
    // kMaxProfileBytes comes from EmbeddedProfile.h; a profile over it, or one not for RGB, leaves
    // the file as it is.
    if (!describesRgb(profile) || profile.size() > kMaxProfileBytes)
        return encoded;
    // A throw during the work, such as a failed allocation while building the larger file, ends in
    // the unchanged file.
    try {
        // Extensions are compared exactly, so callers pass them lower-cased and without the dot.
        if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
            return jpegWithProfile(encoded, profile);
        if (extension == QLatin1String("png"))
            return pngWithProfile(encoded, profile);
        if (extension == QLatin1String("webp"))
            return webpWithProfile(encoded, profile);
    } catch (...) {
    }
    return encoded;
}
