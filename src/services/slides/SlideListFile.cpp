/*
 * Reads, writes and checks slide list files, which are UTF-16 little-endian text whose first line
 * is a folder and whose other lines name files in it, and also collects the same kind of list from
 * a folder's own files. Opening runs readBounded, then decodeSlideLines, then the folder and entry
 * checks through pathKind and slideFilePath. Saving makes the same checks before encodeSlideLines
 * hands its bytes to saveFileContents. Each entry point returns a SlideListResult, and
 * slideListMessage turns its error into message-table text.
 */
#include "slides/SlideListFile.h"

#include "names/NativeNames.h"
#include "save/AtomicSave.h"
#include "slides/SlidePaths.h"
#include "text/MessageTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string>

namespace {

// Written first by encodeSlideLines and skipped by decodeSlideLines when it is the first unit; as
// little-endian bytes it is FF FE.
constexpr char16_t kByteOrderMark = 0xFEFF;

// On failure `reason` is the system's, or empty for a file too big to be a slide list.
bool readBounded(const QString& file, QByteArray& bytes, QString& reason)
{
    QFile input;
    if (!openNamedFile(input, file, QIODevice::ReadOnly, &reason))
        return false;
    // A size over the limit fails before anything is read, with reason left empty, which
    // OpenSlideFile reports as InvalidFileFormat.
    if (input.size() > kMaxSlideListBytes)
        return false;
    // Asks for one byte more than the limit, so a file that grew after the size check is reported
    // as too big instead of being cut off at the limit.
    bytes = input.read(kMaxSlideListBytes + 1);
    if (input.error() != QFile::NoError)
        reason = input.errorString();
    return bytes.size() <= kMaxSlideListBytes && input.error() == QFile::NoError;
}

// A lone U+DC80..U+DCFF is a byte of a file name that is not UTF-8, as the program keeps it (see
// names/NativeNames.h): such a name is written and read back unchanged.
bool isWellFormedUtf16(const char16_t* text, qsizetype count)
{
    // Example: D83D then DE00 is a pair and passes; D83D followed by 0041, or D83D as the last
    // unit, fails; a lone DC85 passes, while a lone DC20 fails.
    for (qsizetype i = 0; i < count; ++i) {
        if (QChar::isHighSurrogate(text[i])) {
            if (i + 1 == count || !QChar::isLowSurrogate(text[i + 1]))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(text[i]) && (text[i] < 0xDC80 || text[i] > 0xDCFF)) {
            return false;
        }
    }
    return true;
}

bool entryExists(const QString& folder, const QString& entry)
{
    // An entry that gives an empty path counts as missing, and so does one that names a folder.
    const QString path = slideFilePath(folder, entry);
    return !path.isEmpty() && pathKind(path) == PathKind::File;
}

} // namespace

bool decodeSlideLines(const QByteArray& bytes, QStringList& lines)
{
    // An odd byte count cannot hold whole 16-bit units; lines is left untouched then.
    if (bytes.size() % 2 != 0)
        return false;
    const qsizetype count = bytes.size() / 2;
    std::u16string text(size_t(count), u'\0');
    // Low byte first, so the bytes 61 00 become the unit 0x0061.
    for (qsizetype i = 0; i < count; ++i)
        text[size_t(i)] = char16_t(quint8(bytes[2 * i]) | (quint8(bytes[2 * i + 1]) << 8));
    if (!isWellFormedUtf16(text.data(), count))
        return false;
    // Example: FF FE 61 00 0D 00 0A 00 62 00 gives five units; start skips the mark, the CR at
    // index 2 ends line "a", the LF after it is swallowed, and the tail "b" becomes the last line.
    // CR CR gives an empty line between them, and a final line end adds no empty last line.
    qsizetype start = !text.empty() && text[0] == kByteOrderMark ? 1 : 0;
    lines.clear();
    for (qsizetype i = start; i < count; ++i) {
        if (text[size_t(i)] != u'\r' && text[size_t(i)] != u'\n')
            continue;
        // Each line excludes its end marks; the cast needs QChar to have the same 16-bit layout as
        // char16_t.
        lines << QString(reinterpret_cast<const QChar*>(text.data() + start), i - start);
        if (text[size_t(i)] == u'\r' && i + 1 < count && text[size_t(i + 1)] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < count)
        lines << QString(reinterpret_cast<const QChar*>(text.data() + start), count - start);
    return true;
}

QByteArray encodeSlideLines(const QStringList& lines)
{
    // Every line, the last one too, gets CR LF, so decodeSlideLines reads back the same list.
    QString text{QChar(kByteOrderMark)};
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

SlideListResult OpenSlideFile(const QString& file, QString& folder, QStringList& entries)
{
    QByteArray bytes;
    QStringList lines;
    QString reason;
    // Any read, decode or length failure is InvalidFileFormat; reason is filled only when the
    // system gave one.
    if (!readBounded(file, bytes, reason) || !decodeSlideLines(bytes, lines) || lines.size() < 2)
        return {SlideListError::InvalidFileFormat, reason};
    if (pathKind(lines[0]) != PathKind::Folder)
        return {SlideListError::FolderDoesNotExist, {}};
    // Walks backwards so that removeAt does not shift lines not yet checked; the folder line at
    // index 0 is never removed.
    for (qsizetype i = lines.size() - 1; i >= 1; --i)
        if (!entryExists(lines[0], lines[i]))
            lines.removeAt(i);
    if (lines.size() == 1)
        return {SlideListError::ImageFilesDoNotExist, {}};
    // The outputs are assigned only here, after every check has passed.
    folder = lines.takeFirst();
    entries = lines;
    return {};
}

SlideListResult SaveSlideFile(const QString& file, const QString& folder, const QStringList& entries)
{
    if (pathKind(folder) != PathKind::Folder)
        return {SlideListError::FolderDoesNotExist, {}};
    if (entries.isEmpty())
        return {SlideListError::NoImagesInFolder, {}};
    // One existing entry is enough; the missing ones are still written.
    if (std::none_of(entries.begin(), entries.end(), [&](const QString& e) { return entryExists(folder, e); }))
        return {SlideListError::ImageFilesDoNotExist, {}};
    QString reason;
    // The folder becomes the first line, followed by the entries in their order.
    if (!saveFileContents(file, encodeSlideLines(QStringList(folder) + entries), reason))
        return {SlideListError::WriteFailed, reason};
    return {};
}

SlideListResult CollectFolderSlides(const QString& folder, const QStringList& files, QStringList& names)
{
    if (pathKind(folder) != PathKind::Folder)
        return {SlideListError::FolderDoesNotExist, {}};
    if (files.isEmpty())
        return {SlideListError::NoImagesInFolder, {}};
    // Both sides are cleaned, so /pics/ and /pics compare equal; a file such as /pics/sub/a.png
    // has the parent /pics/sub and is left out.
    const QString clean = QDir::cleanPath(folder);
    QStringList collected;
    for (const QString& file : files) {
        const QFileInfo info(file);
        // Only the bare name is kept, matching the entries that OpenSlideFile checks against the
        // folder.
        if (pathKind(file) == PathKind::File && QDir::cleanPath(info.path()) == clean)
            collected << info.fileName();
    }
    if (collected.isEmpty())
        return {SlideListError::ImageFilesDoNotExist, {}};
    // names changes only on success.
    names = collected;
    return {};
}

QString slideListMessage(SlideListError error)
{
    switch (error) {
    case SlideListError::InvalidFileFormat:
        return msg(Msg::InvalidFileFormat);
    case SlideListError::FolderDoesNotExist:
        return msg(Msg::FolderDoesNotExist);
    case SlideListError::NoImagesInFolder:
        return msg(Msg::NoImagesInFolder);
    case SlideListError::ImageFilesDoNotExist:
        return msg(Msg::ImageFilesDoNotExist);
    // Both fall through to an empty string.
    case SlideListError::None:
    case SlideListError::WriteFailed:
        break;
    }
    return {};
}
