/*
 * Writes the picture files the loading tests share and checks a loaded result. The portrait, red
 * over blue, is stored turned by storedFor, encoded with writeJpeg and given an Exif block with
 * orientation and make. The other writers corrupt a JPEG frame header or write plain text.
 */
#include "support/PictureFixtures.h"

#include "image/io/JpegWriter.h"
#include "support/ExifTestSupport.h"
#include "support/FileBytes.h"

#include <QBuffer>

namespace {

constexpr quint16 kOrientationTag = 0x0112;
constexpr quint16 kMakeTag = 0x010F;
constexpr quint16 kShort = 3;
constexpr quint16 kAscii = 2;

QImage uprightPortrait()
{
    QImage image(23, 37, QImage::Format_RGB32);
    image.fill(qRgb(220, 0, 0));
    // Rows from half the height down turn blue, so of 37 rows the top 18 stay red.
    for (int y = image.height() / 2; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(0, 0, 220));
    return image;
}

QByteArray jpegBytes(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeJpeg(image, buffer, 95);
    return buffer.data();
}

bool reddish(QRgb c)
{
    return qRed(c) > 150 && qBlue(c) < 80;
}

bool bluish(QRgb c)
{
    return qBlue(c) > 150 && qRed(c) < 80;
}

} // namespace

QString writePortraitPhoto(const QString& path)
{
    // Three letters packed low byte first with a zero top byte, matching the little-endian
    // structure and the count of 4 that includes that zero.
    const quint32 make = 'V' | ('t' << 8) | ('s' << 16);
    const QByteArray exif = tiffStructure(true, {{kOrientationTag, kShort, 1, 6}, {kMakeTag, kAscii, 4, make}});
    writeFileBytes(path, withExifSegment(jpegBytes(storedFor(uprightPortrait(), 6)), exif));
    return path;
}

bool isUprightPortrait(const QImage& image)
{
    if (image.isNull() || image.height() <= image.width())
        return false;
    // Sampling the middle column at an eighth and seven eighths of the height stays well inside
    // each half at any size; reddish and bluish leave room for JPEG loss.
    const int x = image.width() / 2;
    return reddish(image.pixel(x, image.height() / 8)) && bluish(image.pixel(x, image.height() * 7 / 8));
}

QString writeSizeBomb(const QString& path)
{
    QByteArray jpeg = jpegBytes(uprightPortrait());
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    for (int i = 0; i < 4; ++i)
        jpeg[frame + 5 + i] = char(i % 2 == 0 ? 64250 >> 8 : 64250 & 0xFF);
    writeFileBytes(path, jpeg);
    return path;
}

QString writeBrokenPicture(const QString& path)
{
    writeFileBytes(path, "not a picture at all");
    return path;
}
