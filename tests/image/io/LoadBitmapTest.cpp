#include "ImageIoTestSupport.h"

#include "image/color/CmykConversion.h"
#include "image/source/PictureSource.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <tiffio.h>

namespace {

struct EncodedCase {
    const char* name;
    QImage source;
    const char* format;
    int tolerance;
};

QImage indexed(QImage::Format format, const QList<QRgb>& colors, int width, int height)
{
    QImage image(width, height, format);
    image.setColorTable(colors);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint((x + 2 * y) % colors.size()));
    }
    return image;
}

QImage withAlpha()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    const QRgb colors[] = {qRgba(255, 0, 0, 0), qRgba(0, 0, 0, 128), qRgba(10, 200, 30, 255), qRgba(0, 0, 255, 64)};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, colors[(x + y) % 4]);
    }
    return image;
}

// What the reader must give: the picture composited over white.
QImage overWhite(const QImage& source)
{
    QImage expected(source.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    painter.drawImage(0, 0, source);
    return expected;
}

std::vector<EncodedCase> encodedCases()
{
    const QList<QRgb> two = {qRgb(255, 0, 0), qRgb(0, 0, 255)};
    const QList<QRgb> three = {qRgb(12, 34, 56), qRgb(200, 100, 0), qRgb(255, 255, 255)};
    const QList<QRgb> seeThrough = {qRgba(0, 0, 0, 0), qRgb(0, 128, 0)};
    const QImage photo = photoLike(19, 13);
    return {
        {"1-bit PNG", indexed(QImage::Format_Mono, two, 11, 5), "png", 0},
        {"palette PNG", indexed(QImage::Format_Indexed8, three, 7, 5), "png", 0},
        {"palette PNG with a transparent entry", indexed(QImage::Format_Indexed8, seeThrough, 7, 5), "png", 0},
        {"grey PNG", photo.convertToFormat(QImage::Format_Grayscale8), "png", 0},
        {"16-bit grey PNG", photo.convertToFormat(QImage::Format_Grayscale16), "png", 0},
        {"16-bit RGB PNG", photo.convertToFormat(QImage::Format_RGBX64), "png", 0},
        {"alpha PNG", withAlpha(), "png", 1},
        {"16-bit alpha PNG", withAlpha().convertToFormat(QImage::Format_RGBA64), "png", 1},
        {"1-bit BMP", indexed(QImage::Format_Mono, two, 11, 5), "bmp", 0},
        {"palette BMP", indexed(QImage::Format_Indexed8, three, 7, 5), "bmp", 0},
        {"24-bit BMP", photo.convertToFormat(QImage::Format_RGB888), "bmp", 0},
        {"grey TIFF", photo.convertToFormat(QImage::Format_Grayscale8), "tif", 0},
        {"palette TIFF", indexed(QImage::Format_Indexed8, three, 7, 5), "tif", 0},
        {"alpha TIFF", withAlpha(), "tif", 1},
        {"grey JPEG", photo.convertToFormat(QImage::Format_Grayscale8), "jpg", 3},
    };
}

TEST(LoadBitmapTest, EveryPixelLayoutLoadsAsOpaqueRgb32WithItsColours)
{
    QTemporaryDir dir;
    for (const EncodedCase& c : encodedCases()) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("input.") + QLatin1String(c.format));
        QImageWriter writer(path, c.format == QByteArray("tif") ? "tiff" : c.format);
        writer.setQuality(100);
        ASSERT_TRUE(writer.write(c.source)) << writer.errorString().toStdString();
        QImage loaded;
        ASSERT_TRUE(LoadBitmap(path, loaded));
        EXPECT_TRUE(isOpaqueRgb32(loaded));
        EXPECT_LE(maxChannelDifference(loaded, overWhite(c.source)), c.tolerance);
    }
}

TEST(LoadBitmapTest, InterlacedGifRowsComeBackInOrder)
{
    QImage gif, reference;
    ASSERT_TRUE(LoadBitmap(fixturePath("interlaced.gif"), gif));
    ASSERT_TRUE(LoadBitmap(fixturePath("rows.png"), reference));
    EXPECT_TRUE(isOpaqueRgb32(gif));
    EXPECT_EQ(maxChannelDifference(gif, reference), 0);
}

TEST(LoadBitmapTest, AnimatedGifGivesItsFirstFrameAtTheFramesOwnSize)
{
    QImage gif;
    ASSERT_TRUE(LoadBitmap(fixturePath("animated.gif"), gif));
    ASSERT_EQ(gif.size(), QSize(8, 6));
    QImage red(8, 6, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    EXPECT_EQ(maxChannelDifference(gif, red), 0);
}

TEST(LoadBitmapTest, TransparentGifPixelsBecomeWhite)
{
    QImage gif;
    ASSERT_TRUE(LoadBitmap(fixturePath("transparent.gif"), gif));
    ASSERT_EQ(gif.size(), QSize(6, 4));
    EXPECT_TRUE(isOpaqueRgb32(gif));
    EXPECT_EQ(gif.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(gif.pixel(2, 3), qRgb(255, 0, 0));
    EXPECT_EQ(gif.pixel(3, 0), qRgb(255, 255, 255));
    EXPECT_EQ(gif.pixel(5, 3), qRgb(255, 255, 255));
}

TEST(LoadBitmapTest, TiledTiffMatchesItsSource)
{
    QImage tiff, reference;
    ASSERT_TRUE(LoadBitmap(fixturePath("tiled.tif"), tiff));
    ASSERT_TRUE(LoadBitmap(fixturePath("gradient.png"), reference));
    EXPECT_TRUE(isOpaqueRgb32(tiff));
    EXPECT_EQ(maxChannelDifference(tiff, reference), 0);
}

TEST(LoadBitmapTest, MultiPageTiffGivesItsFirstPage)
{
    QImage tiff;
    ASSERT_TRUE(LoadBitmap(fixturePath("multipage.tif"), tiff));
    ASSERT_EQ(tiff.size(), QSize(10, 8));
    EXPECT_EQ(tiff.pixel(9, 7), qRgb(255, 0, 0));
}

TEST(LoadBitmapTest, CmykAndProgressiveJpegsKeepTheirColours)
{
    QImage reference;
    ASSERT_TRUE(LoadBitmap(fixturePath("quadrants.png"), reference));
    for (const char* name : {"cmyk-adobe.jpg", "progressive.jpg"}) {
        SCOPED_TRACE(name);
        QImage jpeg;
        ASSERT_TRUE(LoadBitmap(fixturePath(name), jpeg));
        EXPECT_TRUE(isOpaqueRgb32(jpeg));
        // Quadrant centres, clear of the colour edges JPEG blurs.
        for (const QPoint p : {QPoint(8, 8), QPoint(24, 8), QPoint(8, 24), QPoint(24, 24)}) {
            const QRgb got = jpeg.pixel(p), want = reference.pixel(p);
            // CMYK goes through a press profile, so only the progressive file keeps them exactly.
            if (QString(name).startsWith("cmyk")) {
                EXPECT_TRUE(printedLike(got, want)) << std::hex << got << " for " << want;
                continue;
            }
            EXPECT_NEAR(qRed(got), qRed(want), 12);
            EXPECT_NEAR(qGreen(got), qGreen(want), 12);
            EXPECT_NEAR(qBlue(got), qBlue(want), 12);
        }
    }
}

TEST(LoadBitmapTest, ExtensionIsMatchedIgnoringCase)
{
    QTemporaryDir dir;
    const QImage picture = indexed(QImage::Format_Indexed8, {qRgb(1, 2, 3), qRgb(250, 128, 7)}, 6, 4);
    for (const char* name : {"a.PNG", "b.Tif", "c.TIFF", "d.BMP", "e.JPG", "f.JPEG"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QLatin1String(name));
        const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
        ASSERT_TRUE(QImageWriter(path, format.startsWith("tif") ? "tiff" : format).write(picture));
        QImage loaded;
        ASSERT_TRUE(LoadBitmap(path, loaded));
        EXPECT_EQ(loaded.size(), picture.size());
    }
}

// Four quadrants of ink (red, green, blue, none) as an LZW CMYK TIFF in strips, 8 or 16 bits.
bool writeCmykTiff(const QString& path, int bits)
{
    constexpr int side = 32;
    const uchar inks[4][4] = {{0, 255, 255, 0}, {255, 0, 255, 0}, {255, 255, 0, 0}, {0, 0, 0, 0}};
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, side);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, side);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 8);
    std::vector<uint16_t> row(side * 4);
    std::vector<uchar> bytes(side * 4 * (bits / 8));
    bool ok = true;
    for (int y = 0; y < side && ok; ++y) {
        for (int x = 0; x < side; ++x)
            std::copy(inks[(y / 16) * 2 + x / 16], inks[(y / 16) * 2 + x / 16] + 4, row.begin() + x * 4);
        for (size_t i = 0; i < row.size(); ++i) {
            if (bits == 16)
                reinterpret_cast<uint16_t*>(bytes.data())[i] = uint16_t(row[i] * 257);
            else
                bytes[i] = uchar(row[i]);
        }
        ok = TIFFWriteScanline(tiff, bytes.data(), uint32_t(y), 0) == 1;
    }
    TIFFClose(tiff);
    return ok;
}

TEST(LoadBitmapTest, CmykTiffInkOf8And16BitsPrintsItsColours)
{
    QTemporaryDir dir;
    QImage eight;
    for (const int bits : {8, 16}) {
        SCOPED_TRACE(bits);
        const QString path = dir.filePath(QString("cmyk%1.tif").arg(bits));
        ASSERT_TRUE(writeCmykTiff(path, bits));
        QImage tiff;
        ASSERT_TRUE(LoadBitmap(path, tiff));
        const QRgb expected[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
        const QPoint centres[] = {QPoint(8, 8), QPoint(24, 8), QPoint(8, 24), QPoint(24, 24)};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(printedLike(tiff.pixel(centres[i]), expected[i])) << std::hex << tiff.pixel(centres[i]);
        // Through the standard press profile red ink prints duller than a formula's pure red.
        if (!standardCmykProfile().isEmpty()) {
            EXPECT_LT(qRed(tiff.pixel(centres[0])), 250);
        }
        if (bits == 8)
            eight = tiff;
        else
            EXPECT_EQ(tiff, eight) << "16-bit ink reduces to the same 8-bit ink";
    }
}

} // namespace
