/*
 * Checks the readers for the formats of fieldFormats against files made by each format's own
 * command-line encoder or by libheif, with every file in a temporary folder. The parameterised
 * suite runs once per format: it encodes photoLike pictures through a PNG and reads them back with
 * the format's read function. It checks exactness, closeness, composition over white, and the
 * refusal of damaged, oversized or unreadable input. Tests outside the suite cover HEIC
 * thumbnails, orientation carried by HEIF, AVIF and WebP, the first frame of an animated WebP, and
 * the reduction of deep JPEG XL and 12-bit AVIF to 8 bits. A test whose tool is missing is
 * skipped, except the depth test, which drops only that case.
 */
#include "image/common/ImageLimits.h"
#include "image/formats/FieldTools.h"
#include "image/io/ImageIoTestSupport.h"
#include "image/io/OpaqueImage.h"
#include "image/meta/ExifOrientation.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <libheif/heif.h>

namespace {

// The fixture is parameterised by FieldFormat; GTEST_SKIP in SetUp keeps the test body from
// running when the format's encoder is absent.
class NewFormatReaders : public testing::TestWithParam<FieldFormat> {
protected:
    void SetUp() override
    {
        if (!haveTool(QString::fromLatin1(GetParam().encoder)))
            GTEST_SKIP() << GetParam().encoder << " is not installed";
        ASSERT_TRUE(dir_.isValid());
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // `source` saved as a PNG and encoded by the format's own tool.
    QString encoded(const QImage& source, bool lossless, const QString& stem = QStringLiteral("picture"))
    {
        // EXPECT rather than ASSERT, so a failed save or encode still returns the path and the
        // read that follows reports the failure; calls with the same stem overwrite the same two
        // files.
        const QString png = path(stem + ".png");
        const QString out = path(stem + "." + GetParam().extension);
        EXPECT_TRUE(source.save(png));
        EXPECT_TRUE(encodeWith(GetParam(), lossless, png, out)) << GetParam().encoder;
        return out;
    }

    // Holds the files of one test and removes them when the fixture is destroyed.
    QTemporaryDir dir_;
};

// Alpha rises with the column, from 0 at the left to 255 at the right: for width 40, column 20
// gets 20 * 255 / 39 = 130. Width must exceed 1.
QImage withGradedAlpha(int width, int height)
{
    QImage image = photoLike(width, height).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb p = image.pixel(x, y);
            image.setPixel(x, y, qRgba(qRed(p), qGreen(p), qBlue(p), (x * 255) / (width - 1)));
        }
    return image;
}

TEST_P(NewFormatReaders, LosslessFilesOpenWithTheSourcePixels)
{
    const QImage source = photoLike(61, 37);
    QImage picture;
    QString reason;
    ASSERT_TRUE(readPicture(GetParam().read, encoded(source, true), picture, &reason)) << reason.toStdString();
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    // The allowed error is the format's own losslessError, and the result must be opaque RGB32
    // whatever the encoder stored.
    EXPECT_LE(maxChannelDifference(picture, source), GetParam().losslessError);
    EXPECT_TRUE(isOpaqueRgb32(picture));
}

TEST(NewFormatReaders, HeicMatchesTheLibrarysOwnDecoder)
{
    if (!haveTool("heif-enc") || !haveTool("heif-convert"))
        GTEST_SKIP() << "heif-enc or heif-convert is not installed";
    QTemporaryDir dir;
    const QString png = dir.filePath("source.png");
    ASSERT_TRUE(photoLike(61, 37).save(png));
    ASSERT_TRUE(encodeWith(heifFormat(), true, png, dir.filePath("source.heic")));
    ASSERT_TRUE(runTool("heif-convert", {dir.filePath("source.heic"), dir.filePath("decoded.png")}));
    QImage picture;
    ASSERT_TRUE(readPicture(readHeif, dir.filePath("source.heic"), picture));
    // Zero difference: the reader must give exactly the pixels heif-convert writes for the same
    // file.
    EXPECT_EQ(maxChannelDifference(picture, QImage(dir.filePath("decoded.png"))), 0);
}

// Phones store a small thumbnail beside the HEIC picture: a box it covers is served from it.
TEST(NewFormatReaders, AHeicThumbnailServesABoxItCovers)
{
    if (!haveTool("heif-enc"))
        GTEST_SKIP() << "heif-enc is not installed";
    QTemporaryDir dir;
    const QString png = dir.filePath("source.png");
    ASSERT_TRUE(photoLike(400, 300).save(png));
    const QString heic = dir.filePath("thumbnailed.heic");
    // -t 64 asks for a thumbnail at most 64 pixels on a side, 64 x 48 for this 400 x 300 source; a
    // failing run is taken to mean no HEVC encoder.
    if (!runTool("heif-enc", {"-q", "90", "-t", "64", png, "-o", heic}))
        GTEST_SKIP() << "libheif has no HEVC encoder here";
    // Opens the file afresh on each call, so every read starts at the beginning, and returns the
    // size the reader chose for the requested box.
    const auto sizeReadFor = [&heic](QSize box) {
        QFile file(heic);
        QImage picture;
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(readHeif(file, picture, nullptr, imageAllocationLimit(), box));
        return picture.size();
    };
    // A 48 x 48 box is covered by the 64 x 48 thumbnail, so the thumbnail is served. A 100 x 100
    // box is not covered, and an empty box sets no bound, so both of those get the full picture.
    EXPECT_EQ(sizeReadFor({48, 48}), QSize(64, 48));
    EXPECT_EQ(sizeReadFor({100, 100}), QSize(400, 300)) << "the thumbnail is smaller than the box";
    EXPECT_EQ(sizeReadFor({}), QSize(400, 300));
}

TEST_P(NewFormatReaders, LossyFilesOpenCloseToTheSource)
{
    const QImage source = photoLike(64, 48);
    QImage picture;
    ASSERT_TRUE(readPicture(GetParam().read, encoded(source, false), picture));
    // Only the mean is bounded, since lossy coding may move single pixels much further.
    EXPECT_LT(meanChannelDifference(picture, source), 5.0);
}

TEST_P(NewFormatReaders, TransparencyIsCompositedOverWhite)
{
    const QImage source = withGradedAlpha(40, 24);
    QImage picture;
    ASSERT_TRUE(readPicture(GetParam().read, encoded(source, true), picture));
    // The expectation is toOpaqueRgb32 of the same ARGB source, so the reader's composition over
    // white must agree with it within one level.
    EXPECT_LE(maxChannelDifference(picture, toOpaqueRgb32(source)), 1);
    EXPECT_TRUE(isOpaqueRgb32(picture));
}

TEST_P(NewFormatReaders, DamagedFilesFailAndKeepThePicture)
{
    const QByteArray whole = readFileBytes(encoded(photoLike(64, 48), true));
    const QImage marker = photoLike(3, 3);
    // Three broken inputs: half of the file, its first 20 bytes, and a 16-byte RIFF header that
    // names WebP but ends before any chunk data.
    for (const QByteArray& bytes : {whole.left(whole.size() / 2), whole.left(20), QByteArray("RIFF0000WEBPVP8 ")}) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        // The picture starts as a copy of the marker so the test can see that a failed read leaves
        // it untouched; the reason must still explain the failure.
        QImage picture = marker;
        QString reason;
        EXPECT_FALSE(GetParam().read(buffer, picture, &reason, imageAllocationLimit())) << bytes.size();
        EXPECT_EQ(picture, marker);
        EXPECT_FALSE(reason.isEmpty());
    }
}

TEST_P(NewFormatReaders, RastersAboveTheLimitAreRefusedBeforeDecoding)
{
    QFile file(encoded(photoLike(64, 48), true));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QImage picture;
    QString reason;
    // Room for the whole file but not for its 64 x 48 raster.
    EXPECT_FALSE(GetParam().read(file, picture, &reason, 64 * 47 * 4));
    // 64 * 47 * 4 is 12032 bytes, one 256-byte row short of the 12288 that 64 x 48 pixels take at
    // four bytes each; the refusal must name the size and leave the picture null.
    EXPECT_TRUE(reason.contains(QLatin1String("64 x 48"))) << reason.toStdString();
    EXPECT_TRUE(picture.isNull());
}

// A device whose reads fail, as a cancelled load's do.
class FailingDevice : public QIODevice {
protected:
    // -1 is QIODevice's error result, so every read fails at once, and so would any write.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

TEST_P(NewFormatReaders, AFailedReadStopsTheLoad)
{
    FailingDevice device;
    // Opening only sets the mode; the failure comes with the first read.
    device.open(QIODevice::ReadOnly);
    QImage picture;
    QString reason;
    EXPECT_FALSE(GetParam().read(device, picture, &reason, imageAllocationLimit()));
    EXPECT_TRUE(picture.isNull());
    EXPECT_FALSE(reason.isEmpty());
}

// Each instance is named after the format's extension, which gtest needs to be unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, NewFormatReaders, testing::ValuesIn(fieldFormats()),
                         [](const testing::TestParamInfo<FieldFormat>& info) {
                             return std::string(info.param.extension);
                         });

// Four coloured quarters: any turn or mirror puts another colour in the top left corner.
QImage quarters(int width, int height)
{
    // The colour index is 2 for the lower half plus 1 for the right half: red top left, green top
    // right, blue bottom left, near-white bottom right.
    QImage image(width, height, QImage::Format_RGB32);
    const QRgb colours[4] = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(40, 50, 210), qRgb(240, 240, 240)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colours[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)]);
    return image;
}

QImage turned(QImage image, int orientation)
{
    // Applies the EXIF orientation to the copy taken by value, so the caller's image stays as
    // stored.
    orientUpright(image, orientation);
    return image;
}

bool encodeTurnedHeif(const QImage& stored, heif_orientation orientation, const QString& out)
{
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* image = nullptr;
    heif_encoding_options* options = heif_encoding_options_alloc();
    // The orientation is passed through the encoding options alongside the unturned pixels.
    options->image_orientation = orientation;
    // The && chain stops at the first failing step, leaving ok false and possibly leaving encoder
    // or image null, which the cleanup below checks for.
    bool ok = heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok
        && heif_image_create(stored.width(), stored.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image)
                .code
            == heif_error_Ok
        && heif_image_add_plane(image, heif_channel_interleaved, stored.width(), stored.height(), 8).code
            == heif_error_Ok;
    if (ok) {
        int stride = 0;
        // Rows are stride bytes apart, which may be more than width * 3, so each pixel is
        // addressed at y * stride + x * 3.
        uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < stored.height(); ++y)
            for (int x = 0; x < stored.width(); ++x) {
                const QRgb p = stored.pixel(x, y);
                uint8_t* out3 = plane + y * stride + x * 3;
                out3[0] = uint8_t(qRed(p));
                out3[1] = uint8_t(qGreen(p));
                out3[2] = uint8_t(qBlue(p));
            }
        heif_encoder_set_lossy_quality(encoder, 95);
        ok = heif_context_encode_image(context, image, encoder, options, nullptr).code == heif_error_Ok
            && heif_context_write_to_file(context, out.toLocal8Bit().constData()).code == heif_error_Ok;
    }
    // Everything allocated above is released whether or not encoding succeeded.
    heif_encoding_options_free(options);
    if (image)
        heif_image_release(image);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return ok;
}

TEST(NewFormatOrientation, PhoneHeicWithRotationOpensUpright)
{
    QTemporaryDir dir;
    const QImage stored = quarters(64, 32);
    const QString file = dir.filePath("phone.heic");
    if (!encodeTurnedHeif(stored, heif_orientation_rotate_90_cw, file))
        GTEST_SKIP() << "libheif has no HEVC encoder here";
    QImage picture;
    ASSERT_TRUE(readPicture(readHeif, file, picture));
    // The expectation is EXIF orientation 6 applied to the stored picture, so the 64 x 32 source
    // must come out 32 x 64; lossy HEVC allows only a mean bound.
    const QImage upright = turned(stored, 6);
    ASSERT_EQ(picture.size(), upright.size());
    EXPECT_LT(meanChannelDifference(picture, upright), 4.0);
}

TEST(NewFormatOrientation, AvifRotationAndMirrorAreApplied)
{
    if (!haveTool("avifenc"))
        GTEST_SKIP() << "avifenc is not installed";
    QTemporaryDir dir;
    const QImage stored = quarters(48, 24);
    const QString png = dir.filePath("stored.png");
    ASSERT_TRUE(stored.save(png));
    struct Case {
        QStringList transform;
        int orientation;
    };
    // irot turns anticlockwise; imir 1 swaps left and right, 0 top and bottom; rotation first.
    const Case cases[] = {
        {{"--irot", "1"}, 8}, {{"--irot", "3"}, 6}, {{"--imir", "1"}, 2}, {{"--irot", "1", "--imir", "0"}, 5}};
    for (const Case& c : cases) {
        const QString out = dir.filePath("turned.avif");
        // Removed before each run so every case reads only what its own avifenc run wrote.
        QFile::remove(out);
        ASSERT_TRUE(runTool("avifenc", QStringList{"--lossless"} + c.transform + QStringList{png, out}));
        QImage picture;
        ASSERT_TRUE(readPicture(readAvif, out, picture));
        // With --lossless the comparison can demand equality.
        EXPECT_EQ(maxChannelDifference(picture, turned(stored, c.orientation)), 0)
            << c.transform.join(' ').toStdString();
    }
}

// A TIFF-structured EXIF block whose only entry is the orientation.
QByteArray exifWithOrientation(quint16 orientation)
{
    // A little-endian TIFF header whose first IFD sits at offset 8, right after the header.
    QByteArray exif("II*\0\x08\0\0\0", 8);
    // Two bytes of entry count, one 12-byte entry and a four-byte next-IFD offset left at zero,
    // which ends the chain.
    char entry[2 + 12 + 4] = {};
    qToLittleEndian<quint16>(1, entry);
    qToLittleEndian<quint16>(0x0112, entry + 2);
    // Type 3 is SHORT and the count is 1, so the value fits in the first two bytes of the entry's
    // four-byte value field, at offset 10.
    qToLittleEndian<quint16>(3, entry + 4);
    qToLittleEndian<quint32>(1, entry + 6);
    qToLittleEndian<quint16>(orientation, entry + 10);
    return exif + QByteArray(entry, sizeof entry);
}

TEST(NewFormatOrientation, WebpExifOrientationIsApplied)
{
    if (!haveTool("cwebp") || !haveTool("webpmux"))
        GTEST_SKIP() << "cwebp or webpmux is not installed";
    QTemporaryDir dir;
    const QImage stored = quarters(48, 24);
    ASSERT_TRUE(stored.save(dir.filePath("stored.png")));
    ASSERT_TRUE(encodeWith(webpFormat(), true, dir.filePath("stored.png"), dir.filePath("stored.webp")));
    ASSERT_TRUE(writeFileBytes(dir.filePath("exif.bin"), exifWithOrientation(6)));
    // The EXIF block is attached to a lossless file, so the turn can only come from that block.
    ASSERT_TRUE(runTool(
        "webpmux",
        {"-set", "exif", dir.filePath("exif.bin"), dir.filePath("stored.webp"), "-o", dir.filePath("turned.webp")}));
    QImage picture;
    ASSERT_TRUE(readPicture(readWebp, dir.filePath("turned.webp"), picture));
    EXPECT_EQ(maxChannelDifference(picture, turned(stored, 6)), 0);
}

TEST(NewFormatAnimation, AnimatedWebpOpensAtItsFirstFrame)
{
    if (!haveTool("img2webp"))
        GTEST_SKIP() << "img2webp is not installed";
    QTemporaryDir dir;
    // The two frames come from photoLike with different third arguments; the reader must return
    // exactly the first.
    const QImage first = photoLike(40, 30, 5);
    ASSERT_TRUE(first.save(dir.filePath("1.png")));
    ASSERT_TRUE(photoLike(40, 30, 9).save(dir.filePath("2.png")));
    ASSERT_TRUE(runTool("img2webp",
                        {"-lossless", dir.filePath("1.png"), dir.filePath("2.png"), "-o", dir.filePath("anim.webp")}));
    QImage picture;
    ASSERT_TRUE(readPicture(readWebp, dir.filePath("anim.webp"), picture));
    EXPECT_EQ(maxChannelDifference(picture, first), 0);
}

TEST(NewFormatDepth, DeepFilesAreReducedToEightBits)
{
    QTemporaryDir dir;
    QImage deep(33, 21, QImage::Format_RGBA64);
    // Channels stay within 0..65535 for this size: red peaks at 32 * 1985 + 20 = 63540, green at
    // 20 * 3120 + 7 = 62407, and blue falls to 40000 - 32 * 900 = 11200.
    for (int y = 0; y < deep.height(); ++y)
        for (int x = 0; x < deep.width(); ++x)
            deep.setPixelColor(
                x, y,
                QColor::fromRgba64(quint16(x * 1985 + y), quint16(y * 3120 + 7), quint16(40000 - x * 900), 65535));
    const QString png = dir.filePath("deep.png");
    ASSERT_TRUE(deep.save(png));
    // Qt's own conversion to 8 bits is the expectation; one level of tolerance lets the reader
    // round differently.
    const QImage expected = deep.convertToFormat(QImage::Format_RGB32);
    struct Case {
        const FieldFormat& format;
        QStringList arguments;
    };
    // The output path is the last argument, which the read below relies on; -d 12 writes the AVIF
    // at 12 bits.
    const Case cases[] = {{jxlFormat(), {"-d", "0", png, dir.filePath("deep.jxl")}},
                          {avifFormat(), {"--lossless", "-d", "12", png, dir.filePath("deep.avif")}}};
    for (const Case& c : cases) {
        // A missing encoder drops only its own case, so the test passes even when neither tool is
        // present.
        if (!haveTool(c.format.encoder))
            continue;
        ASSERT_TRUE(runTool(c.format.encoder, c.arguments)) << c.format.name;
        QImage picture;
        ASSERT_TRUE(readPicture(c.format.read, c.arguments.last(), picture)) << c.format.name;
        EXPECT_LE(maxChannelDifference(picture, expected), 1) << c.format.name;
    }
}

} // namespace
