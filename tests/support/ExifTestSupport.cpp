/*
 * Builds Exif test input by hand. tiffStructure lays out a TIFF header with one directory in
 * either byte order, orientationExif fills it with a single orientation entry, and withExifSegment
 * wraps it in a JPEG APP1 segment. storedFor turns an upright picture into the pixels stored for a
 * given orientation, so a reader that applies the orientation should get the upright picture back.
 * colourBlocks and interiorDifference give a picture and a comparison that survive JPEG
 * compression.
 */
#include "support/ExifTestSupport.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

void append(QByteArray& bytes, quint64 value, int size, bool littleEndian)
{
    for (int i = 0; i < size; ++i) {
        // Little endian puts the lowest byte first: 0x0112 in two bytes becomes 0x12 then 0x01,
        // and big endian gives 0x01 then 0x12.
        const int shift = littleEndian ? 8 * i : 8 * (size - 1 - i);
        bytes.append(char((value >> shift) & 0xFF));
    }
}

// A single BYTE or SBYTE takes one byte, SHORT and SSHORT two; the rest, and text of up to four
// bytes, fill the field.
int valueSize(quint16 type)
{
    switch (type) {
    case 1:
    case 6:
        return 1;
    case 3:
    case 8:
        return 2;
    default:
        return 4;
    }
}

} // namespace

QByteArray tiffStructure(bool littleEndian, const QList<TiffEntry>& entries)
{
    QByteArray bytes(littleEndian ? "II" : "MM");
    // The TIFF signature 42, then the offset 8 of the directory, which starts right after these
    // eight header bytes.
    append(bytes, 42, 2, littleEndian);
    append(bytes, 8, 4, littleEndian);
    append(bytes, quint64(entries.size()), 2, littleEndian);
    for (const TiffEntry& e : entries) {
        append(bytes, e.tag, 2, littleEndian);
        append(bytes, e.type, 2, littleEndian);
        append(bytes, e.count, 4, littleEndian);
        const int size = valueSize(e.type);
        // A narrow value fills the first bytes of the four-byte field and zeros pad the rest, so a
        // SHORT 6 in little endian gives 06 00 00 00.
        append(bytes, e.value, size, littleEndian);
        append(bytes, 0, 4 - size, littleEndian);
    }
    // A zero next-directory offset ends the chain after this single directory.
    append(bytes, 0, 4, littleEndian);
    return bytes;
}

QByteArray orientationExif(bool littleEndian, quint16 orientation)
{
    return tiffStructure(littleEndian, {{0x0112, 3, 1, orientation}});
}

QByteArray withExifSegment(const QByteArray& jpeg, const QByteArray& exif)
{
    const QByteArray payload = QByteArray("Exif\0\0", 6) + exif;
    QByteArray segment("\xFF\xE1", 2);
    // The APP1 length is big endian and counts its own two bytes, so a 30-byte TIFF block gives 6
    // + 30 + 2 = 38.
    append(segment, quint64(payload.size() + 2), 2, false);
    segment += payload;
    int at = 2;
    // Without an APP0 after the start marker, the segment goes right after its two bytes. With an
    // APP0, its big-endian length at offset 4 covers itself, so a length of 16 puts the segment at
    // 20.
    if (jpeg.mid(2, 2) == QByteArray("\xFF\xE0", 2))
        at = 4 + qFromBigEndian<quint16>(jpeg.constData() + 4);
    return jpeg.left(at) + segment + jpeg.mid(at);
}

QImage storedFor(const QImage& upright, int orientation)
{
    // Orientations 5 to 8 include a quarter turn, so the stored width is the upright height.
    const bool swapped = orientation >= 5;
    const int ws = swapped ? upright.height() : upright.width();
    const int hs = swapped ? upright.width() : upright.height();
    QImage stored(ws, hs, QImage::Format_RGB32);
    // Where upright pixel (x, y) is stored, by the EXIF definition of each value.
    for (int y = 0; y < upright.height(); ++y) {
        for (int x = 0; x < upright.width(); ++x) {
            QPoint at;
            switch (orientation) {
            case 2:
                at = {ws - 1 - x, y};
                break;
            case 3:
                at = {ws - 1 - x, hs - 1 - y};
                break;
            case 4:
                at = {x, hs - 1 - y};
                break;
            case 5:
                at = {y, x};
                break;
            case 6:
                // For 6, upright (0, 0) lands at (0, hs - 1), the stored bottom left, which a
                // clockwise quarter turn brings back to the top left.
                at = {y, hs - 1 - x};
                break;
            case 7:
                at = {ws - 1 - y, hs - 1 - x};
                break;
            case 8:
                at = {ws - 1 - y, x};
                break;
            default:
                at = {x, y};
                break;
            }
            stored.setPixel(at, upright.pixel(x, y));
        }
    }
    return stored;
}

QImage colourBlocks()
{
    const QRgb colours[6] = {qRgb(230, 20, 20),   qRgb(20, 200, 20), qRgb(20, 20, 230),
                             qRgb(240, 240, 240), qRgb(15, 15, 15),  qRgb(230, 220, 20)};
    QImage image(48, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y) {
        // The block index is the block row times three plus the block column, so pixel (40, 20)
        // takes colours[1 * 3 + 2], the sixth.
        for (int x = 0; x < 48; ++x)
            image.setPixel(x, y, colours[(y / 16) * 3 + x / 16]);
    }
    return image;
}

int interiorDifference(const QImage& a, const QImage& b)
{
    // Pictures of different sizes give the largest possible difference rather than being compared.
    if (a.size() != b.size())
        return std::numeric_limits<int>::max();
    // Only offsets 3 to 12 within each 16-pixel block count, leaving three pixels out on each side
    // of every block edge.
    const auto interior = [](int v) { return v % 16 >= 3 && v % 16 <= 12; };
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!interior(x) || !interior(y))
                continue;
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Across all counted pixels the largest single-channel difference is kept, so one bad
            // channel anywhere decides the result.
            worst = std::max(
                {worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return worst;
}
