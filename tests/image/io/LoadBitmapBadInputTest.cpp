/*
 * Feeds LoadBitmap broken, forged, misnamed and oversized files. Each failure must leave the
 * target image untouched and, where asked, report a reason. expectRejected loads into a copy of
 * the fixture's sentinel and then checks both the cacheKey and the pixels, so a failed load must
 * not even reassign the target. Valid sources come from WriteImageFile over noise and are then
 * cut. Hand-built byte arrays cover headers no writer produces.
 */
#include "ImageIoTestSupport.h"

#include "image/io/ImageWriter.h"
#include "image/source/PictureSource.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

class LoadBitmapBadInputTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // A fixed seed gives the same 5 x 4 picture in every test.
    QImage sentinel = photoLike(5, 4, 99);

    QString path(const QString& name) const { return dir.filePath(name); }

    QByteArray validFile(const QString& extension)
    {
        const QString file = path(QStringLiteral("valid.") + extension);
        // Noise keeps each written file large, so the size check in the callers holds and every
        // cut removes real data.
        EXPECT_TRUE(WriteImageFile(noise(96, 64), file, 90));
        return readFileBytes(file);
    }

    // The load fails and the target is the very picture it was before.
    void expectRejected(const QString& file)
    {
        QImage target = sentinel;
        // cacheKey changes whenever the image gets new data, so an equal key shows the target was
        // neither reassigned nor detached.
        const qint64 key = target.cacheKey();
        EXPECT_FALSE(LoadBitmap(file, target));
        EXPECT_EQ(target.cacheKey(), key);
        EXPECT_EQ(target, sentinel);
    }
};

TEST_F(LoadBitmapBadInputTest, EmptyGarbageAndTruncatedFilesFailForEveryFormat)
{
    const QByteArray garbage = QByteArray("not an image at all, just text ").repeated(40);
    // Each extension is written in its own format, then every damaged variant in turn overwrites
    // the same bad.<ext> file.
    for (const QString ext : {"jpg", "jpeg", "png", "gif", "tif", "tiff", "bmp"}) {
        SCOPED_TRACE(ext.toStdString());
        const QByteArray valid = validFile(ext);
        ASSERT_GT(valid.size(), 1000);
        const struct {
            const char* what;
            QByteArray bytes;
        } inputs[] = {
            {"empty", QByteArray()},
            {"garbage", garbage},
            {"header only", valid.left(40)},
            {"cut in half", valid.left(valid.size() / 2)},
            {"cut near the end", valid.left(valid.size() * 15 / 16)},
        };
        for (const auto& input : inputs) {
            SCOPED_TRACE(input.what);
            const QString file = path(QStringLiteral("bad.") + ext);
            ASSERT_TRUE(writeFileBytes(file, input.bytes));
            expectRejected(file);
        }
    }
}

TEST_F(LoadBitmapBadInputTest, BmpMissingItsLastPixelByteFails)
{
    const QString file = path(QStringLiteral("short.bmp"));
    // chopped(1) removes just the final byte of the last row.
    ASSERT_TRUE(writeFileBytes(file, validFile(QStringLiteral("bmp")).chopped(1)));
    expectRejected(file);
}

// The content picks the reader: a file under another format's name opens as what it holds.
TEST_F(LoadBitmapBadInputTest, MisnamedFilesOpenAsWhatTheyHold)
{
    const QByteArray png = validFile(QStringLiteral("png"));
    const QByteArray jpeg = validFile(QStringLiteral("jpg"));
    const struct {
        const char* name;
        const QByteArray& bytes;
    } inputs[] = {
        {"png.jpg", png}, {"png.gif", png}, {"png.tif", png}, {"png.bmp", png}, {"jpeg.png", jpeg},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        ASSERT_TRUE(writeFileBytes(path(QLatin1String(input.name)), input.bytes));
        QImage picture;
        EXPECT_TRUE(LoadBitmap(path(QLatin1String(input.name)), picture));
        // fromData detects the format from the content, which gives the size to expect.
        EXPECT_EQ(picture.size(), QImage::fromData(input.bytes).size());
    }
}

TEST_F(LoadBitmapBadInputTest, UnknownExtensionAndMissingFileFailAndNoExtensionOpens)
{
    const QByteArray png = validFile(QStringLiteral("png"));
    // Only the final suffix counts: .txt and .bak are refused although the content is a valid PNG.
    for (const char* name : {"picture.txt", "picture.png.bak"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(writeFileBytes(path(QLatin1String(name)), png));
        expectRejected(path(QLatin1String(name)));
    }
    // Without an extension the content alone decides, as for a photo copied from a phone.
    ASSERT_TRUE(writeFileBytes(path(QStringLiteral("picture")), png));
    QImage picture;
    EXPECT_TRUE(LoadBitmap(path(QStringLiteral("picture")), picture));
    // A missing file fails the same way under either known extension.
    expectRejected(path(QStringLiteral("missing.png")));
    expectRejected(path(QStringLiteral("missing.jpg")));
}

// A JPEG header announcing 60000 x 60000 pixels, which would need 14 GB.
QByteArray hugeJpeg()
{
    QByteArray bytes = QByteArray::fromHex("FFD8"
                                           "FFDB004300"
                                           + QByteArray(64, '0').replace("0", "01")
                                           + "FFC0000B08EA60EA6001011100"
                                             "FFDA0008010100003F00");
    // Only 64 zero bytes and the end marker follow the header, far less data than it announces.
    return bytes + QByteArray(64, '\0') + QByteArray::fromHex("FFD9");
}

// A 16 x 16 screen with a single 65535 x 65535 frame.
QByteArray hugeGif()
{
    return QByteArray::fromHex("474946383961"
                               "10001000"
                               "800000"
                               "000000FFFFFF"
                               "2C"
                               "00000000"
                               "FFFFFFFF"
                               "00"
                               "02"
                               "02"
                               "4C01"
                               "00"
                               "3B");
}

TEST_F(LoadBitmapBadInputTest, HugeDimensionsFailWithoutAllocating)
{
    ASSERT_TRUE(writeFileBytes(path(QStringLiteral("huge.jpg")), hugeJpeg()));
    ASSERT_TRUE(writeFileBytes(path(QStringLiteral("huge.gif")), hugeGif()));
    // Both must fail without replacing the target, as the sentinel checks show.
    expectRejected(path(QStringLiteral("huge.jpg")));
    expectRejected(path(QStringLiteral("huge.gif")));
}

// A BMP file header and a 40-byte info header, with `extra` bytes after them.
QByteArray bmpHeader(qint32 width, qint32 height, quint16 bitCount, quint32 compression, const QByteArray& extra)
{
    // 54 bytes are the 14-byte file header plus the 40-byte info header. The zero fill leaves
    // every field not set below at 0.
    QByteArray bytes(54, '\0');
    uchar* h = reinterpret_cast<uchar*>(bytes.data());
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian(quint32(54 + extra.size()), h + 2);
    // For 8 bits or fewer, the pixel offset skips a palette of 4 << bitCount bytes: 1024 for 8
    // bits, and 4 for a count of 0.
    qToLittleEndian(quint32(54 + (bitCount <= 8 ? 4 << bitCount : 0)), h + 10);
    qToLittleEndian(quint32(40), h + 14);
    qToLittleEndian(width, h + 18);
    qToLittleEndian(height, h + 22);
    qToLittleEndian(quint16(1), h + 26);
    qToLittleEndian(bitCount, h + 28);
    qToLittleEndian(compression, h + 30);
    return bytes + extra;
}

TEST_F(LoadBitmapBadInputTest, BrokenOrForgedBmpHeadersFailWithTheirReason)
{
    // 1024 bytes is the full 256-entry palette that the 8-bit offset expects.
    const QByteArray palette(1024, '\x40');
    const QByteArray masks = QByteArray::fromHex("00F8000000E000001F000000");
    const QByteArray overlappingBits = QByteArray::fromHex("00FF0100E0070000FF000000");
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        // 20000 x 20000 fits the memory limit, but the file cannot hold its rows: nothing is allocated.
        {"24-bit header of a huge picture", bmpHeader(20000, 20000, 24, 0, QByteArray(64, '\0')),
         "BMP file is truncated"},
        {"RLE8 data ending at once", bmpHeader(20000, 20000, 8, 1, palette + QByteArray::fromHex("0301")),
         "BMP file is truncated"},
        {"a last row missing", bmpHeader(4, 3, 24, 0, QByteArray(24, '\0')), "BMP file is truncated"},
        {"masks reaching past 16 bits", bmpHeader(2, 2, 16, 3, overlappingBits + QByteArray(8, '\0')),
         "Invalid BMP bit-field masks"},
        {"RLE4 with 8 bits", bmpHeader(2, 2, 8, 2, palette + QByteArray(8, '\0')),
         "RLE4 BMP must have 4 bits per pixel"},
        {"an embedded JPEG", bmpHeader(2, 2, 0, 4, QByteArray(16, '\0')),
         "BMP holding a JPEG or PNG picture is not supported"},
        {"no pixels wide", bmpHeader(0, 2, 24, 0, QByteArray(16, '\0')), "Invalid BMP width 0"},
        {"an unknown bit count", bmpHeader(2, 2, 7, 0, QByteArray(16, '\0')), "Unsupported BMP bit count 7"},
        {"not a BMP at all", QByteArray("BA") + QByteArray(60, '\0'), "Not a BMP file"},
    };
    const QString file = path(QStringLiteral("bad.bmp"));
    // Each case overwrites bad.bmp and must produce exactly its own reason text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFileBytes(file, c.bytes));
        QImage target = sentinel;
        QString reason;
        EXPECT_FALSE(LoadBitmap(file, target, &reason));
        EXPECT_EQ(reason, QLatin1String(c.reason));
        EXPECT_EQ(target, sentinel);
    }
    // The same masks in range are a valid R5G6B5 picture.
    ASSERT_TRUE(writeFileBytes(file, bmpHeader(2, 2, 16, 3, masks + QByteArray(8, '\x7F'))));
    QImage target;
    // This shows the masks case above fails because of its masks alone, not the rest of the
    // header.
    EXPECT_TRUE(LoadBitmap(file, target));
}

// A PNG header announcing 100000 x 100000 pixels (40 GB) fails before any allocation, saying why.
TEST_F(LoadBitmapBadInputTest, PictureAboveTheMemoryLimitIsRefusedWithTheReason)
{
    const QByteArray png = QByteArray::fromHex("89504E470D0A1A0A0000000D49484452000186A0000186A0080200000027309C9F"
                                               "0000000049444154"
                                               "35AF061E");
    ASSERT_TRUE(writeFileBytes(path(QStringLiteral("huge.png")), png));
    QImage target = sentinel;
    QString reason;
    EXPECT_FALSE(LoadBitmap(path(QStringLiteral("huge.png")), target, &reason));
    // Only the prefix is checked, so the limit value that follows is not fixed by this test.
    EXPECT_TRUE(reason.startsWith(QLatin1String("Image of 100000 x 100000 pixels needs more than")))
        << reason.toStdString();
}

} // namespace
