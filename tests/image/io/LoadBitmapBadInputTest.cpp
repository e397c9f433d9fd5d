#include "ImageIoTestSupport.h"

#include "image/io/ImageWriter.h"
#include "image/io/LoadBitmap.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class LoadBitmapBadInputTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QImage sentinel = photoLike(5, 4, 99);

    QString path(const QString& name) const { return dir.filePath(name); }

    QByteArray validFile(const QString& extension)
    {
        const QString file = path(QStringLiteral("valid.") + extension);
        EXPECT_TRUE(WriteImageFile(noise(96, 64), file, 90));
        return readFileBytes(file);
    }

    // The load fails and the target is the very picture it was before.
    void expectRejected(const QString& file)
    {
        QImage target = sentinel;
        const qint64 key = target.cacheKey();
        EXPECT_FALSE(LoadBitmap(file, target));
        EXPECT_EQ(target.cacheKey(), key);
        EXPECT_EQ(target, sentinel);
    }
};

TEST_F(LoadBitmapBadInputTest, EmptyGarbageAndTruncatedFilesFailForEveryFormat)
{
    const QByteArray garbage = QByteArray("not an image at all, just text ").repeated(40);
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
    ASSERT_TRUE(writeFileBytes(file, validFile(QStringLiteral("bmp")).chopped(1)));
    expectRejected(file);
}

TEST_F(LoadBitmapBadInputTest, MisnamedFilesFail)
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
        expectRejected(path(QLatin1String(input.name)));
    }
}

TEST_F(LoadBitmapBadInputTest, UnknownExtensionAndMissingFileFail)
{
    const QByteArray png = validFile(QStringLiteral("png"));
    for (const char* name : {"picture.txt", "picture", "picture.png.bak"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(writeFileBytes(path(QLatin1String(name)), png));
        expectRejected(path(QLatin1String(name)));
    }
    expectRejected(path(QStringLiteral("missing.png")));
    expectRejected(path(QStringLiteral("missing.jpg")));
}

// A JPEG header announcing 60000 x 60000 pixels, which would need 14 GB.
QByteArray hugeJpeg()
{
    QByteArray bytes = QByteArray::fromHex(
        "FFD8"
        "FFDB004300" + QByteArray(64, '0').replace("0", "01") +
        "FFC0000B08EA60EA6001011100"
        "FFDA0008010100003F00");
    return bytes + QByteArray(64, '\0') + QByteArray::fromHex("FFD9");
}

// A 16 x 16 screen with a single 65535 x 65535 frame.
QByteArray hugeGif()
{
    return QByteArray::fromHex(
        "474946383961" "10001000" "800000" "000000FFFFFF"
        "2C" "00000000" "FFFFFFFF" "00"
        "02" "02" "4C01" "00" "3B");
}

TEST_F(LoadBitmapBadInputTest, HugeDimensionsFailWithoutAllocating)
{
    ASSERT_TRUE(writeFileBytes(path(QStringLiteral("huge.jpg")), hugeJpeg()));
    ASSERT_TRUE(writeFileBytes(path(QStringLiteral("huge.gif")), hugeGif()));
    expectRejected(path(QStringLiteral("huge.jpg")));
    expectRejected(path(QStringLiteral("huge.gif")));
}

} // namespace
