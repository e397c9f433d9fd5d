/*
 * Checks how a picture's format is chosen. detectPictureFormat receives a file's first bytes and
 * its extension. The leading bytes must win whenever they match a known signature, and
 * TIFF-structured heads named with a RAW extension count as Raw. The extension decides only for
 * unrecognised or empty content. The second test writes real JPEG and PNG bytes under misleading
 * names and expects loadPicture to open each as what it contains.
 */
#include "image/common/PictureFormat.h"
#include "image/io/JpegWriter.h"
#include "image/io/PngWriter.h"
#include "image/source/PictureSource.h"

#include "image/io/ImageIoTestSupport.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The explicit length keeps embedded zero bytes that a C-string constructor would stop at.
QByteArray bytes(const char* text, qsizetype size)
{
    return QByteArray(text, size);
}

// An ISO base media file's first box: ftyp with its major brand and the compatible ones.
QByteArray ftyp(const QByteArray& major, const QList<QByteArray>& compatible)
{
    QByteArray box;
    box.append(major).append(bytes("\0\0\0\0", 4));
    for (const QByteArray& brand : compatible)
        box.append(brand);
    // The size counts the 8-byte size-and-type header, the 4-byte major brand, the 4-byte zero
    // minor version and 4 bytes per compatible brand; two compatible brands give 8 + 4 + 4 + 8 =
    // 24.
    const quint32 size = quint32(box.size() + 8);
    QByteArray head;
    // The size is written big-endian, most significant byte first, ahead of the "ftyp" type.
    for (int shift = 24; shift >= 0; shift -= 8)
        head.append(char((size >> shift) & 0xFF));
    return head + "ftyp" + box;
}

TEST(PictureFormatTest, TheContentDecidesAndTheNameOnlyWhereItCannot)
{
    const QByteArray tiff = bytes("II*\0\x08\0\0\0", 8);
    const struct {
        const char* name;
        QByteArray head;
        const char* extension;
        PictureFormat expected;
    } cases[] = {
        {"JPEG named .png", bytes("\xFF\xD8\xFF\xE0", 4), "png", PictureFormat::Jpeg},
        {"PNG without a name", bytes("\x89PNG\r\n\x1A\n", 8), "", PictureFormat::Png},
        {"GIF", "GIF89a", "jpg", PictureFormat::Gif},
        {"WebP", bytes("RIFF\0\0\0\0WEBPVP8 ", 16), "", PictureFormat::Webp},
        {"JPEG XL codestream", bytes("\xFF\x0A", 2), "png", PictureFormat::Jxl},
        {"JPEG XL container", bytes("\0\0\0\x0CJXL \r\n\x87\n", 12), "", PictureFormat::Jxl},
        {"HEIC from a phone without a name", ftyp("heic", {"mif1", "heic"}), "", PictureFormat::Heif},
        {"HEIF by a compatible brand", ftyp("mif1", {"miaf", "MiHB"}), "", PictureFormat::Heif},
        {"AVIF", ftyp("avif", {"mif1", "miaf"}), "heic", PictureFormat::Avif},
        {"AVIF sequence", ftyp("avis", {"msf1", "avif"}), "avifs", PictureFormat::Avif},
        {"AVIF under mif1", ftyp("mif1", {"avif"}), "", PictureFormat::Avif},
        {"Canon CR3", ftyp("crx ", {"crx ", "isom"}), "cr3", PictureFormat::Raw},
        {"plain TIFF", tiff, "tif", PictureFormat::Tiff},
        {"TIFF named .jpg", tiff, "jpg", PictureFormat::Tiff},
        {"DNG: a TIFF named as a RAW", tiff, "dng", PictureFormat::Raw},
        {"NEF: a TIFF named as a RAW", bytes("MM\0*\0\0\0\x08", 8), "nef", PictureFormat::Raw},
        {"Olympus ORF", bytes("IIRO\x08\0\0\0", 8), "orf", PictureFormat::Raw},
        {"Panasonic RW2", bytes("IIU\0\x08\0\0\0", 8), "", PictureFormat::Raw},
        {"Fujifilm RAF", "FUJIFILMCCD-RAW 0201", "jpg", PictureFormat::Raw},
        {"BMP", "BM\x36\x10", "png", PictureFormat::Bmp},
        {"PCX", bytes("\x0A\x05\x01\x08", 4), "", PictureFormat::Pcx},
        {"unknown start: the name's reader says why", "this is text", "png", PictureFormat::Png},
        {"unknown start without a known name", "this is text", "txt", PictureFormat::Unknown},
        {"empty file named .gif", QByteArray(), "gif", PictureFormat::Gif},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detectPictureFormat(c.head, QString::fromLatin1(c.extension)), c.expected);
    }
}

TEST(PictureFormatTest, WronglyNamedPicturesOpenByTheirContent)
{
    QTemporaryDir dir;
    const QImage picture = photoLike(40, 30);
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeJpeg(picture, jpeg, 95));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writePng(picture, png));
    const struct {
        const char* name;
        // QBuffer::data() returns a reference to the buffer's bytes; the buffers outlive the cases
        // because they stay in scope.
        const QByteArray& content;
        PictureFormat format;
    } cases[] = {
        {"saved.png", jpeg.data(), PictureFormat::Jpeg},
        {"IMG_0001", png.data(), PictureFormat::Png},
        {"photo.JPG", png.data(), PictureFormat::Png},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(writeFileBytes(file, c.content));
        const LoadedPicture loaded = loadPicture({file, {}, {}});
        ASSERT_TRUE(loaded.ok()) << loaded.reason.toStdString();
        EXPECT_EQ(loaded.format, c.format);
        // PNG is lossless, so the content must match exactly, while the JPEG written at quality 95
        // may differ by up to 16 per channel.
        EXPECT_LE(maxChannelDifference(loaded.image, picture), c.format == PictureFormat::Png ? 0 : 16);
    }
}

} // namespace
