#include "ImageIoTestSupport.h"

#include "image/io/ImageWriter.h"
#include "image/io/JpegReader.h"
#include "image/io/LoadBitmap.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// Ink amounts (0 = no ink) for red, green, blue and white quadrants.
const unsigned char kInks[4][4] = {{0, 255, 255, 0}, {255, 0, 255, 0}, {255, 255, 0, 0}, {0, 0, 0, 0}};

// A CMYK JPEG without the Adobe marker, so its values are plain ink amounts.
bool writePlainCmykJpeg(const QString& path)
{
    constexpr int side = 32;
    std::vector<unsigned char> pixels(side * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const unsigned char* ink = kInks[(y / 16) * 2 + x / 16];
            std::copy(ink, ink + 4, pixels.begin() + (y * side + x) * 4);
        }
    }
    FILE* out = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = side;
    cinfo.image_height = side;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    cinfo.write_Adobe_marker = FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = pixels.data() + cinfo.next_scanline * side * 4;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(out) == 0;
}

TEST(JpegReaderTest, PlainCmykIsReadAsInkAmounts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain-cmyk.jpg"));
    ASSERT_TRUE(writePlainCmykJpeg(path));
    QImage jpeg;
    ASSERT_TRUE(LoadBitmap(path, jpeg));
    const QRgb expected[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    const QPoint centres[] = {QPoint(8, 8), QPoint(24, 8), QPoint(8, 24), QPoint(24, 24)};
    for (int i = 0; i < 4; ++i) {
        const QRgb got = jpeg.pixel(centres[i]);
        EXPECT_NEAR(qRed(got), qRed(expected[i]), 8);
        EXPECT_NEAR(qGreen(got), qGreen(expected[i]), 8);
        EXPECT_NEAR(qBlue(got), qBlue(expected[i]), 8);
    }
}

TEST(JpegReaderTest, ScaledDecodeTakesTheSmallestScaleCoveringTheBox)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.jpg"));
    ASSERT_TRUE(WriteImageFile(photoLike(800, 600), path, 90));
    const struct {
        int maxWidth, maxHeight;
        QSize expected;
    } cases[] = {
        {100, 100, QSize(100, 75)},                                  // 1/8
        {300, 300, QSize(300, 225)},                                 // 3/8 covers the 300 x 225 fit
        {120, 1000, QSize(200, 150)},                                // 0.15 needs 2/8
        {800, 600, QSize(800, 600)},  {4000, 4000, QSize(800, 600)}, // never enlarged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxWidth << " x " << c.maxHeight);
        QImage thumb;
        ASSERT_TRUE(LoadJpegScaled(path, thumb, c.maxWidth, c.maxHeight));
        EXPECT_EQ(thumb.size(), c.expected);
        EXPECT_TRUE(isOpaqueRgb32(thumb));
    }
}

TEST(JpegReaderTest, ScaledDecodeOfABrokenFileLeavesTheTargetAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.jpg"));
    ASSERT_TRUE(WriteImageFile(noise(200, 100), path, 90));
    ASSERT_TRUE(writeFileBytes(path, readFileBytes(path).left(3000)));
    QImage target = photoLike(3, 3);
    const QImage before = target;
    EXPECT_FALSE(LoadJpegScaled(path, target, 50, 50));
    EXPECT_EQ(target, before);
}

} // namespace
