/*
 * Decides a picture's format from the first bytes of the file, with its extension as the fallback.
 * Signatures are tried in a fixed order, strongest first. formatOfBrands reads the ftyp box of ISO
 * base media files. detectPictureFormat lets the content win, except that a TIFF-structured file
 * with a camera extension is RAW. The rest maps formats to extensions and display names.
 */
#include "image/common/PictureFormat.h"

#include <QStringList>

namespace {

struct ExtensionEntry {
    const char* extension;
    PictureFormat format;
};

// Searched in order by formatOfExtension; camera extensions live in rawExtensions instead.
constexpr ExtensionEntry kExtensions[] = {
    {"jpg", PictureFormat::Jpeg},   {"jpeg", PictureFormat::Jpeg}, {"jpe", PictureFormat::Jpeg},
    {"png", PictureFormat::Png},    {"apng", PictureFormat::Png},  {"gif", PictureFormat::Gif},
    {"tif", PictureFormat::Tiff},   {"tiff", PictureFormat::Tiff}, {"bmp", PictureFormat::Bmp},
    {"pcx", PictureFormat::Pcx},    {"webp", PictureFormat::Webp}, {"avif", PictureFormat::Avif},
    {"avifs", PictureFormat::Avif}, {"heic", PictureFormat::Heif}, {"heif", PictureFormat::Heif},
    {"hif", PictureFormat::Heif},   {"jxl", PictureFormat::Jxl},
};

// Whether `head` holds `signature` at `at`; signatures with zero bytes are given with their size.
bool hasAt(const QByteArray& head, QByteArrayView signature, qsizetype at = 0)
{
    // The size check comes first, so a short head simply fails to match.
    return head.size() >= at + signature.size() && QByteArrayView(head).sliced(at, signature.size()) == signature;
}

bool isTiffHeader(const QByteArray& head)
{
    // Little- and big-endian byte orders, each with classic TIFF (42) and BigTIFF (43).
    return hasAt(head, QByteArrayView("II*\0", 4)) || hasAt(head, QByteArrayView("MM\0*", 4))
        || hasAt(head, QByteArrayView("II+\0", 4)) || hasAt(head, QByteArrayView("MM\0+", 4));
}

// Camera formats whose own header says so: Olympus, Panasonic, Fujifilm and the older Canon CIFF.
bool isRawHeader(const QByteArray& head)
{
    return hasAt(head, "IIRO") || hasAt(head, "IIRS") || hasAt(head, "MMOR") || hasAt(head, QByteArrayView("IIU\0", 4))
        || hasAt(head, "FUJIFILMCCD-RAW") || hasAt(head, "HEAPCCDR", 6);
}

// ISO base media files name their kind by brands: the major one, then the compatible ones.
PictureFormat formatOfBrands(const QByteArray& head)
{
    // The box needs its size, the type "ftyp" at byte 4 and the major brand at byte 8.
    if (!hasAt(head, "ftyp", 4) || head.size() < 12)
        return PictureFormat::Unknown;
    // The big-endian box size bounds the brand list; it is clamped to the head that was read and
    // to at least 12. A size of 0 or 1 keeps only the major brand.
    const qsizetype boxSize =
        qsizetype((uchar(head[0]) << 24) | (uchar(head[1]) << 16) | (uchar(head[2]) << 8) | uchar(head[3]));
    const qsizetype end = qMin(head.size(), qMax<qsizetype>(12, boxSize));
    QList<QByteArray> brands{head.mid(8, 4)};
    // Compatible brands start at 16, after the 4-byte minor version at 12. A box of 24 bytes gives
    // the major brand plus the brands at 16 and 20.
    for (qsizetype at = 16; at + 4 <= end; at += 4)
        brands << head.mid(at, 4);
    // The order decides: a Canon RAW brand wins over the others, and a file listing both "avif"
    // and "mif1" is AVIF, not HEIF.
    if (brands.contains("crx "))
        return PictureFormat::Raw;
    if (brands.contains("avif") || brands.contains("avis"))
        return PictureFormat::Avif;
    static const QList<QByteArray> heifBrands{"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1"};
    for (const QByteArray& brand : brands) {
        if (heifBrands.contains(brand))
            return PictureFormat::Heif;
    }
    return PictureFormat::Unknown;
}

bool isPcxHeader(const QByteArray& head)
{
    // Manufacturer 10, a known version, run-length or plain encoding, and a pixel depth PCX has.
    if (head.size() < 4 || uchar(head[0]) != 0x0A)
        return false;
    const uchar version = uchar(head[1]);
    const uchar encoding = uchar(head[2]);
    const uchar bits = uchar(head[3]);
    // Version 1 is left out; encoding 0 is plain and 1 is run-length.
    return (version == 0 || (version >= 2 && version <= 5)) && encoding <= 1
        && (bits == 1 || bits == 2 || bits == 4 || bits == 8);
}

PictureFormat formatOfContent(const QByteArray& head)
{
    // Long, unambiguous signatures are tried first. Two-byte "BM" and the loose PCX test come last
    // so they cannot claim another format's file.
    if (hasAt(head, QByteArrayView("\xFF\xD8\xFF", 3)))
        return PictureFormat::Jpeg;
    if (hasAt(head, QByteArrayView("\x89PNG\r\n\x1A\n", 8)))
        return PictureFormat::Png;
    if (hasAt(head, "GIF87a") || hasAt(head, "GIF89a"))
        return PictureFormat::Gif;
    if (hasAt(head, "RIFF") && hasAt(head, "WEBP", 8))
        return PictureFormat::Webp;
    // A JPEG XL bare codestream or the start of its container box.
    if (hasAt(head, QByteArrayView("\xFF\x0A", 2)) || hasAt(head, QByteArrayView("\0\0\0\x0CJXL \r\n\x87\n", 12)))
        return PictureFormat::Jxl;
    if (isRawHeader(head))
        return PictureFormat::Raw;
    if (isTiffHeader(head))
        return PictureFormat::Tiff;
    if (const PictureFormat boxed = formatOfBrands(head); boxed != PictureFormat::Unknown)
        return boxed;
    if (hasAt(head, "BM"))
        return PictureFormat::Bmp;
    if (isPcxHeader(head))
        return PictureFormat::Pcx;
    return PictureFormat::Unknown;
}

} // namespace

const QStringList& rawExtensions()
{
    static const QStringList extensions{"3fr", "ari", "arw", "bay", "cr2", "cr3", "crw", "dcr", "dng", "erf",
                                        "fff", "iiq", "k25", "kdc", "mef", "mos", "mrw", "nef", "nrw", "orf",
                                        "pef", "raf", "raw", "rw2", "rwl", "sr2", "srf", "srw", "x3f"};
    return extensions;
}

PictureFormat formatOfExtension(const QString& extension)
{
    for (const ExtensionEntry& entry : kExtensions) {
        if (extension == QLatin1String(entry.extension))
            return entry.format;
    }
    // Comparison is exact, so "NEF" is Unknown; callers lower-case first.
    return rawExtensions().contains(extension) ? PictureFormat::Raw : PictureFormat::Unknown;
}

PictureFormat detectPictureFormat(const QByteArray& head, const QString& extension)
{
    const PictureFormat named = formatOfExtension(extension);
    const PictureFormat content = formatOfContent(head);
    // A ".nef" file starting "MM\0*" is RAW, while the same bytes named ".tif" are TIFF.
    if (content == PictureFormat::Tiff && named == PictureFormat::Raw)
        return PictureFormat::Raw;
    // With no signature matched, a ".png" file goes to the PNG reader, which can then name the
    // fault.
    return content != PictureFormat::Unknown ? content : named;
}

PictureFormat detectPictureFormat(QIODevice& device, const QString& extension)
{
    // peek leaves the position where it was. A file shorter than 64 bytes gives a shorter head,
    // which hasAt handles.
    const QByteArray head = device.peek(kFormatHeadBytes);
    return detectPictureFormat(head, extension);
}

QString usualExtension(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return QStringLiteral("jpg");
    case PictureFormat::Png:
        return QStringLiteral("png");
    case PictureFormat::Gif:
        return QStringLiteral("gif");
    case PictureFormat::Tiff:
        return QStringLiteral("tif");
    case PictureFormat::Bmp:
        return QStringLiteral("bmp");
    case PictureFormat::Pcx:
        return QStringLiteral("pcx");
    case PictureFormat::Webp:
        return QStringLiteral("webp");
    case PictureFormat::Avif:
        return QStringLiteral("avif");
    case PictureFormat::Heif:
        return QStringLiteral("heic");
    case PictureFormat::Jxl:
        return QStringLiteral("jxl");
    // RAW and Unknown give empty, as the header states.
    case PictureFormat::Raw:
    case PictureFormat::Unknown:
        break;
    }
    return {};
}

QString formatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return QStringLiteral("JPEG");
    case PictureFormat::Png:
        return QStringLiteral("PNG");
    case PictureFormat::Gif:
        return QStringLiteral("GIF");
    case PictureFormat::Tiff:
        return QStringLiteral("TIFF");
    case PictureFormat::Bmp:
        return QStringLiteral("BMP");
    case PictureFormat::Pcx:
        return QStringLiteral("PCX");
    case PictureFormat::Webp:
        return QStringLiteral("WebP");
    case PictureFormat::Avif:
        return QStringLiteral("AVIF");
    case PictureFormat::Heif:
        return QStringLiteral("HEIF");
    case PictureFormat::Jxl:
        return QStringLiteral("JPEG XL");
    case PictureFormat::Raw:
        return QStringLiteral("Camera RAW");
    case PictureFormat::Unknown:
        break;
    }
    return QStringLiteral("Unknown");
}

bool extensionFits(PictureFormat format, const QString& extension)
{
    // Unknown never fits, even against an unknown extension, where both sides would otherwise
    // compare equal.
    return format != PictureFormat::Unknown && formatOfExtension(extension) == format;
}
