/*
 * Converts file names between the system's bytes and QString so that every byte survives the trip.
 * decodeFileName turns valid UTF-8 into text and each other byte into a lone escape unit.
 * encodeFileName writes those units back as the same bytes. hasUndecodableBytes lets callers skip
 * the escape handling for ordinary names, and readableFileName renders escapes through a guessed
 * code page for display. The folder listing, argument, opening and status calls pass names through
 * the same pair of functions, so a name one of them returns can be given to another.
 */
#include "names/NativeNames.h"

#include <QStringBuilder>

#include <array>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A byte b of 0x80 or above that is not part of valid UTF-8 is kept as kEscapeBase + b, so 0xE9
// becomes U+DCE9; bytes below 0x80 never need it, since sequenceAt always accepts them.
constexpr char16_t kEscapeBase = 0xDC00;

// The low half of a surrogate pair is in the same range: only a lone one stands for a byte.
bool isEscapedByte(QStringView name, qsizetype at)
{
    const char16_t c = name[at].unicode();
    // U+10080 is stored as U+D800 U+DC80, so without the check on the unit before, the second half
    // of such a pair would be taken for the escaped byte 0x80.
    return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF && (at == 0 || !name[at - 1].isHighSurrogate());
}

bool isContinuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence that starts at `at` with its code point, or 0 when the
// bytes there are not one (overlong forms, encoded surrogates and values past U+10FFFF are not).
int sequenceAt(QByteArrayView bytes, qsizetype at, char32_t& point)
{
    // Callers pass `at` below bytes.size(), so byte(0) is in range; bytes after the lead are read
    // only after the length check below.
    const auto byte = [&](qsizetype i) { return uchar(bytes[at + i]); };
    const uchar lead = byte(0);
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    int length = 0;
    char32_t minimum = 0;
    // The lead byte's top bits give the length and its payload bits; `minimum` is the smallest
    // value that needs this length, so anything below it is an overlong form.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        point = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        point = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        point = lead & 0x07;
        minimum = 0x10000;
    } else {
        // Continuation bytes (10xxxxxx) and the leads 0xF8..0xFF cannot start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the name is invalid: its lead is escaped and the bytes
    // after it are examined again one by one.
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(byte(i)))
            return 0;
        // Each continuation adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, at least 0x80,
        // so it is valid; C0 80 gives 0, below 0x80, and is rejected as overlong.
        point = (point << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    return point < minimum || surrogate || point > 0x10FFFF ? 0 : length;
}

// Windows-1252 where it differs from Latin-1; 0 for its five unassigned bytes.
constexpr std::array<char16_t, 32> kWestern80 = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// CP1251 from 0x80 to 0xBF; from 0xC0 on it is А..я in order.
constexpr std::array<char16_t, 64> kCyrillic80 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

char16_t westernChar(uchar byte)
{
    // Only escaped bytes 0x80..0xFF arrive here, so byte - 0x80 stays inside the table; from 0xA0
    // up the byte is its own code point.
    const char16_t c = byte < 0xA0 ? kWestern80[byte - 0x80] : char16_t(byte);
    return c != 0 ? c : char16_t(0xFFFD);
}

char16_t cyrillicChar(uchar byte)
{
    // From 0xC0 the character is 0x0410 plus the offset: 0xC0 gives U+0410 and 0xFF gives U+044F.
    const char16_t c = byte < 0xC0 ? kCyrillic80[byte - 0x80] : char16_t(0x0410 + (byte - 0xC0));
    return c != 0 ? c : char16_t(0xFFFD);
}

// A Cyrillic name is mostly high bytes; a Western one has its accented letters among plain ones.
bool looksCyrillic(QStringView name)
{
    qsizetype escaped = 0, plainLetters = 0;
    // The extension after the last dot is left out of the count; a dot at index 0 is not taken as
    // one, so a hidden name counts whole.
    const qsizetype stem = name.lastIndexOf(u'.') > 0 ? name.lastIndexOf(u'.') : name.size();
    for (qsizetype i = 0; i < stem; ++i) {
        if (isEscapedByte(name, i))
            ++escaped;
        else if (name[i].unicode() < 0x80 && name[i].isLetter())
            ++plainLetters;
    }
    // For "caf" followed by the byte 0xE9 there are three plain letters against one escape, so the
    // name reads as Western; a tie also goes to Western.
    return escaped > plainLetters;
}

} // namespace

QString decodeFileName(QByteArrayView bytes)
{
    QString name;
    // Each byte yields at most one UTF-16 unit (a four-byte sequence yields two), so the byte
    // count is enough room.
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t point = 0;
        const int length = sequenceAt(bytes, at, point);
        if (length == 0) {
            // The invalid byte is escaped alone and decoding resumes at the very next byte, which
            // may start a valid sequence.
            name += QChar(char16_t(kEscapeBase + uchar(bytes[at])));
            ++at;
            continue;
        }
        // Code points above U+FFFF are stored as a surrogate pair.
        if (QChar::requiresSurrogates(point))
            name += QChar(QChar::highSurrogate(point)) % QChar(QChar::lowSurrogate(point));
        else
            name += QChar(char16_t(point));
        at += length;
    }
    return name;
}

QByteArray encodeFileName(QStringView name)
{
    // Without escapes the name is plain text, and its UTF-8 is exactly the bytes it was decoded
    // from.
    if (!hasUndecodableBytes(name))
        return name.toUtf8();
    QByteArray bytes;
    // No UTF-16 unit needs more than three UTF-8 bytes.
    bytes.reserve(name.size() * 3);
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscapedByte(name, i))
            continue;
        // The plain run before each escape is converted whole, so surrogate pairs in it stay
        // together; the escape then goes out as its one raw byte.
        bytes += name.mid(plainFrom, i - plainFrom).toUtf8();
        bytes += char(name[i].unicode() - kEscapeBase);
        plainFrom = i + 1;
    }
    bytes += name.mid(plainFrom).toUtf8();
    return bytes;
}

bool hasUndecodableBytes(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isEscapedByte(name, i))
            return true;
    return false;
}

QString readableFileName(QStringView name)
{
    if (!hasUndecodableBytes(name))
        return name.toString();
    // Each folder of a path is guessed on its own: names in one path may come from different places.
    QString readable;
    readable.reserve(name.size());
    // An escape is never '/', which is ASCII, so splitting cannot cut through one.
    const QList<QStringView> parts = name.split(u'/');
    for (qsizetype p = 0; p < parts.size(); ++p) {
        const QStringView part = parts[p];
        if (p > 0)
            readable += u'/';
        const bool cyrillic = looksCyrillic(part);
        for (qsizetype i = 0; i < part.size(); ++i) {
            if (!isEscapedByte(part, i))
                readable += part[i];
            else {
                const auto byte = uchar(part[i].unicode() - kEscapeBase);
                // The result holds no escapes, so encodeFileName would write it as UTF-8 rather
                // than as the bytes the name came from.
                readable += QChar(cyrillic ? cyrillicChar(byte) : westernChar(byte));
            }
        }
    }
    return readable;
}

QStringList decodedArguments(int argc, char** argv)
{
    QStringList arguments;
    // Starts at 1 to leave out argv[0], the program name.
    for (int i = 1; i < argc; ++i)
        arguments << decodeFileName(QByteArrayView(argv[i], qsizetype(std::strlen(argv[i]))));
    return arguments;
}

QStringList folderEntryNames(const QString& folder)
{
    QStringList names;
    // The folder is opened by its raw bytes, so a folder whose own name is undecodable can be
    // listed too.
    DIR* dir = ::opendir(encodeFileName(folder).constData());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name != "." && name != "..")
            names << decodeFileName(name);
    }
    ::closedir(dir);
    return names;
}

bool openNamedFile(QFile& file, const QString& path, QIODevice::OpenMode mode, QString* reason)
{
    if (!hasUndecodableBytes(path)) {
        file.setFileName(path);
        if (file.open(mode))
            return true;
        if (reason)
            *reason = file.errorString();
        return false;
    }
    // Any mode with WriteOnly creates or empties the file, with 0666 narrowed by the process
    // umask; every other mode opens for reading.
    const int flags = mode & QIODevice::WriteOnly ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY;
    const int descriptor = ::open(encodeFileName(path).constData(), flags | O_CLOEXEC, 0666);
    // Once QFile accepts the descriptor it owns it and closes it with the file.
    if (descriptor < 0 || !file.open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
        if (reason)
            *reason = descriptor < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : file.errorString();
        // A descriptor QFile refused is not owned by it, so it is closed here.
        if (descriptor >= 0)
            ::close(descriptor);
        return false;
    }
    return true;
}

PathKind pathKind(const QString& path)
{
    return pathStatus(path).kind;
}

PathStatus pathStatus(const QString& path)
{
    struct stat status {};
    // stat follows links: a dangling link, a missing path and an unreadable one all give Missing
    // with zero size and time.
    if (::stat(encodeFileName(path).constData(), &status) != 0)
        return {};
    // Anything that is not a folder, such as a device or a pipe, counts as File.
    return {S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::File, qint64(status.st_size),
            qint64(status.st_mtime)};
}
