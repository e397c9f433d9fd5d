/*
 * Tests readJpeg and LoadBitmap on JPEG input: CMYK without an Adobe marker, scaled decoding into
 * a box, refusal of truncated or forged files, the raster memory limit, cancellation, and
 * progressive files read at an eighth. The helpers wrap readJpeg over a QFile or a QBuffer with a
 * 1 GiB default limit; an empty box reads at full size. declaring patches a frame header, and
 * writePlainCmykJpeg encodes through libjpeg directly. Tests that need jpegtran skip when it
 * cannot be run. After each refusal the target must be unchanged or still null.
 */
#include "ImageIoTestSupport.h"

#include "cancel/CancelToken.h"
#include "image/color/CmykConversion.h"
#include "image/io/ImageWriter.h"
#include "image/io/JpegReader.h"
#include "image/source/PictureSource.h"
#include "support/FileBytes.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// Returns false when the file cannot be opened; no reason string is passed to readJpeg.
bool readJpegFile(const QString& path, QImage& bitmap, QSize box = {}, qint64 maxRasterBytes = qint64(1) << 30)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && readJpeg(file, bitmap, nullptr, maxRasterBytes, box);
}

// Ink amounts (0 = no ink) for red, green, blue and white quadrants.
const unsigned char kInks[4][4] = {{0, 255, 255, 0}, {255, 0, 255, 0}, {255, 255, 0, 0}, {0, 0, 0, 0}};

// A CMYK JPEG without the Adobe marker, so its values are plain ink amounts.
bool writePlainCmykJpeg(const QString& path)
{
    constexpr int side = 32;
    std::vector<unsigned char> pixels(side * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The quadrant index is (y / 16) * 2 + x / 16, so x = 24, y = 8 selects entry 1.
            const unsigned char* ink = kInks[(y / 16) * 2 + x / 16];
            std::copy(ink, ink + 4, pixels.begin() + (y * side + x) * 4);
        }
    }
    FILE* out = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    // libjpeg's standard error handler exits the process on a fatal error instead of returning, so
    // no setjmp recovery is set up here.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = side;
    cinfo.image_height = side;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    // jpeg_set_defaults must come after in_color_space, since it derives the JPEG colour space and
    // component settings from it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    // This is cleared after jpeg_set_defaults, which enables the Adobe marker for CMYK input.
    // Without the marker, readers take the values as plain ink amounts.
    cinfo.write_Adobe_marker = FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // A row is 32 pixels of 4 bytes, written one scanline per call.
        JSAMPROW row = pixels.data() + cinfo.next_scanline * side * 4;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Checking fclose catches a failure of the final flush.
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
        // printedLike accepts the duller colours a press profile produces instead of exact
        // primaries.
        EXPECT_TRUE(printedLike(got, expected[i])) << std::hex << got << " for " << expected[i];
    }
    // Through the standard press profile red ink prints duller than the formula's pure red.
    if (!standardCmykProfile().isEmpty()) {
        EXPECT_LT(qRed(jpeg.pixel(centres[0])), 250);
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
        ASSERT_TRUE(readJpegFile(path, thumb, QSize(c.maxWidth, c.maxHeight)));
        // The expected size is libjpeg's n/8 scaled size, not a resize to the fit. This is why 120
        // x 1000 yields 200 x 150, wider than its 120 x 90 fit.
        EXPECT_EQ(thumb.size(), c.expected);
        EXPECT_TRUE(isOpaqueRgb32(thumb));
    }
}

TEST(JpegReaderTest, ScaledDecodeOfABrokenFileLeavesTheTargetAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.jpg"));
    // Noise keeps the file near its raw size of 60000 bytes, so the first 3000 bytes hold only
    // part of the scan data.
    ASSERT_TRUE(WriteImageFile(noise(200, 100), path, 90));
    ASSERT_TRUE(writeFileBytes(path, readFileBytes(path).left(3000)));
    QImage target = photoLike(3, 3);
    const QImage before = target;
    EXPECT_FALSE(readJpegFile(path, target, QSize(50, 50)));
    // QImage equality compares pixels, so the target must keep its 3 x 3 content.
    EXPECT_EQ(target, before);
}

// `jpeg` with its frame header rewritten to declare `size`; the data stay those of the small picture.
QByteArray declaring(QByteArray jpeg, QSize size)
{
    // Starting past the start-of-image marker, the loop finds the first baseline, extended or
    // progressive frame header. Height is at marker + 5 and width at + 7, each 16-bit big-endian.
    // i + 9 < size keeps both fields inside the array.
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
        const uchar marker = uchar(jpeg[i + 1]);
        if (uchar(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC1 || marker == 0xC2)) {
            jpeg[i + 5] = char(size.height() >> 8);
            jpeg[i + 6] = char(size.height() & 0xFF);
            jpeg[i + 7] = char(size.width() >> 8);
            jpeg[i + 8] = char(size.width() & 0xFF);
            break;
        }
    }
    return jpeg;
}

bool readJpegBytes(QByteArray bytes, QImage& bitmap, QString& reason, QSize box = {},
                   qint64 maxRasterBytes = qint64(1) << 30, const CancelToken* cancel = nullptr)
{
    QBuffer buffer(&bytes);
    // bytes is taken by value, so the buffer reads a local copy and the caller's array is
    // untouched.
    buffer.open(QIODevice::ReadOnly);
    return readJpeg(buffer, bitmap, &reason, maxRasterBytes, box, cancel);
}

TEST(JpegReaderTest, AHeaderPromisingMoreBlocksThanTheFileHoldsIsRefusedBeforeDecoding)
{
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small.jpg"));
    ASSERT_TRUE(WriteImageFile(photoLike(16, 16), small, 90));
    const QByteArray sources[] = {readFileBytes(small), readFileBytes(VISTREL_TEST_DATA "/io/progressive.jpg")};
    for (const QByteArray& source : sources) {
        // Each declared size needs far more scan data than these files hold, and each fits the
        // 16-bit header fields. Reading with and without a box shows the refusal also applies to
        // scaled reads.
        for (const QSize declared : {QSize(64250, 64250), QSize(30000, 30000), QSize(4000, 3000)}) {
            for (const QSize box : {QSize(), QSize(100, 100)}) {
                SCOPED_TRACE(testing::Message() << declared.width() << " box " << box.width());
                QImage target = photoLike(3, 3);
                const QImage before = target;
                QString reason;
                EXPECT_FALSE(readJpegBytes(declaring(source, declared), target, reason, box));
                EXPECT_EQ(reason, "Premature end of JPEG file");
                EXPECT_EQ(target, before);
            }
        }
    }
}

TEST(JpegReaderTest, ACoefficientBufferAboveTheLimitRefusesAProgressiveFileEvenReduced)
{
    const QByteArray progressive = readFileBytes(VISTREL_TEST_DATA "/io/progressive.jpg");
    QImage whole;
    QString reason;
    ASSERT_TRUE(readJpegBytes(progressive, whole, reason));
    // Room for the reduced picture, not for the coefficients of every block besides.
    const qint64 limit = whole.sizeInBytes() / 2;
    QImage reduced;
    // The box leaves room for the small output, but the limit refuses the progressive file all the
    // same, and reduced must stay null.
    EXPECT_FALSE(readJpegBytes(progressive, reduced, reason, QSize(16, 16), limit));
    EXPECT_TRUE(reason.contains("needs more than")) << reason.toStdString();
    EXPECT_TRUE(reduced.isNull());
}

TEST(JpegReaderTest, ACancelledTokenStopsTheDecode)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(WriteImageFile(photoLike(400, 300), path, 90));
    CancelToken cancel;
    // The token is cancelled before the read starts, and the read must still fail and produce no
    // picture.
    cancel.cancel();
    QImage target;
    QString reason;
    EXPECT_FALSE(readJpegBytes(readFileBytes(path), target, reason, {}, qint64(1) << 30, &cancel));
    EXPECT_TRUE(target.isNull());
}

// A baseline JPEG of a photo-like picture and the progressive file jpegtran makes of it, which
// keeps every coefficient, so both hold the same picture; false without jpegtran.
bool writeBaselineAndProgressive(const QTemporaryDir& dir, QSize size, QString& baseline, QString& progressive)
{
    baseline = dir.filePath(QStringLiteral("baseline.jpg"));
    progressive = dir.filePath(QStringLiteral("progressive.jpg"));
    // && runs jpegtran only after a successful write. QProcess::execute returns -2 when the
    // program cannot start and -1 when it crashes, so either makes this false.
    return WriteImageFile(photoLike(size.width(), size.height()), baseline, 90)
        && QProcess::execute("jpegtran", {"-progressive", "-outfile", progressive, baseline}) == 0;
}

// The offset of the last start-of-scan marker; -1 when there is none.
qsizetype lastStartOfScan(const QByteArray& jpeg)
{
    // 0xFF bytes inside entropy-coded data are followed by a stuffed 0x00, so a match here is a
    // real marker.
    return jpeg.lastIndexOf("\xFF\xDA");
}

TEST(JpegReaderTest, AProgressiveFileAtAnEighthIsReadOnlyAsFarAsItsUsedScansWithTheSamePixels)
{
    QTemporaryDir dir;
    QString baseline, progressive;
    if (!writeBaselineAndProgressive(dir, QSize(800, 600), baseline, progressive))
        GTEST_SKIP() << "jpegtran (libjpeg-turbo-progs) is not installed";
    QImage fromBaseline, fromProgressive;
    ASSERT_TRUE(readJpegFile(baseline, fromBaseline, QSize(100, 100)));
    ASSERT_TRUE(readJpegFile(progressive, fromProgressive, QSize(100, 100)));
    EXPECT_EQ(fromBaseline.size(), QSize(100, 75));
    // The baseline and progressive reads must agree pixel for pixel, not just in size.
    EXPECT_EQ(fromProgressive, fromBaseline);

    // libjpeg's progression ends with the luminance's last refinement, which an eighth does not use
    // (the chroma, upsampled, uses all of its own): cut there, an eighth still reads, the whole not.
    const QByteArray bytes = readFileBytes(progressive);
    // Cutting at the last start of scan drops the whole final scan, marker included.
    const qsizetype cut = lastStartOfScan(bytes);
    ASSERT_GT(cut, 0);
    QImage reduced, whole;
    QString reason;
    EXPECT_TRUE(readJpegBytes(bytes.left(cut), reduced, reason, QSize(100, 100))) << reason.toStdString();
    EXPECT_EQ(reduced, fromBaseline);
    EXPECT_FALSE(readJpegBytes(bytes.left(cut), whole, reason));
}

// The scans an eighth does not use are passed over by their markers, restart markers among them.
TEST(JpegReaderTest, AProgressiveFileWithRestartMarkersGivesTheSamePixelsAtAnEighth)
{
    QTemporaryDir dir;
    QString baseline, progressive;
    if (!writeBaselineAndProgressive(dir, QSize(320, 240), baseline, progressive))
        GTEST_SKIP() << "jpegtran (libjpeg-turbo-progs) is not installed";
    QImage fromBaseline;
    ASSERT_TRUE(readJpegFile(baseline, fromBaseline, QSize(40, 40)));
    // The restart intervals are one block, seven blocks and one MCU row; a bare number counts rows
    // in jpegtran. Each pass overwrites the same file.
    for (const char* blocks : {"1B", "7B", "1"}) {
        const QString restarted = dir.filePath(QStringLiteral("restart.jpg"));
        ASSERT_EQ(QProcess::execute("jpegtran", {"-progressive", "-restart", blocks, "-outfile", restarted, baseline}),
                  0);
        QImage reduced;
        ASSERT_TRUE(readJpegFile(restarted, reduced, QSize(40, 40))) << blocks;
        EXPECT_EQ(reduced, fromBaseline) << blocks;
    }
}

TEST(JpegReaderTest, EveryCutOfAProgressiveFileReadAtAnEighthFailsOrGivesThePicture)
{
    QTemporaryDir dir;
    QString baseline, progressive;
    if (!writeBaselineAndProgressive(dir, QSize(400, 300), baseline, progressive))
        GTEST_SKIP() << "jpegtran (libjpeg-turbo-progs) is not installed";
    const QByteArray bytes = readFileBytes(progressive);
    QImage full;
    QString reason;
    ASSERT_TRUE(readJpegBytes(bytes, full, reason, QSize(50, 50)));
    // Prefixes step by 61 bytes from empty up to just short of the whole file. Any prefix that
    // decodes must equal the full eighth exactly, never a partly filled picture.
    for (qsizetype length = 0; length < bytes.size(); length += 61) {
        QImage reduced;
        if (readJpegBytes(bytes.left(length), reduced, reason, QSize(50, 50))) {
            EXPECT_EQ(reduced, full) << length;
        }
    }
}

} // namespace
