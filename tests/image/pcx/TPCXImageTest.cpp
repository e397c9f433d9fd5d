/*
 * Checks TPCXImage's writer and reader against hand-made files and against each other. written
 * uses the static write, which the tests expect to give three 8-bit planes. saved goes through
 * assign and saveToStream, which keep one-bit and paletted pictures at their own depth. loaded
 * expects every decoded picture as RGB32. The tests cover run encoding, padding, the width limit,
 * cut and random data, and file-level reads and saves.
 */
#include "image/pcx/TPCXImage.h"

#include "PcxTestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <random>

namespace {

QByteArray written(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(TPCXImage::write(image, buffer));
    return bytes;
}

QByteArray saved(const QImage& image)
{
    TPCXImage pcx;
    pcx.assign(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(pcx.saveToStream(buffer));
    return bytes;
}

// Every decoded picture is expected as RGB32, whatever its depth in the file.
QImage loaded(const QByteArray& file)
{
    TPCXImage pcx;
    QString error;
    EXPECT_TRUE(pcx.loadFromData(file, &error)) << error.toStdString();
    EXPECT_EQ(pcx.bitmap().format(), QImage::Format_RGB32);
    return pcx.bitmap();
}

int word(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

TEST(TPCXImage, WritesThreePlanesOfEightBitsWithTheHeaderLayout)
{
    // A 13×3 picture gives last column 12 and last row 2. The line length stays 13, odd as it is,
    // with no padding byte. The words at 12 and 14 each hold 72, and the rest of the header is
    // zero.
    const QByteArray file = written(photoLike(13, 3));
    EXPECT_EQ(file.first(4), QByteArray("\x0A\x05\x01\x08"));
    EXPECT_EQ(word(file, 4), 0);
    EXPECT_EQ(word(file, 6), 0);
    EXPECT_EQ(word(file, 8), 12);
    EXPECT_EQ(word(file, 10), 2);
    EXPECT_EQ(word(file, 12), 72);
    EXPECT_EQ(word(file, 14), 72);
    EXPECT_EQ(file.sliced(16, 49), QByteArray(49, '\0'));
    EXPECT_EQ(file[65], 3);
    EXPECT_EQ(word(file, 66), 13);
    EXPECT_EQ(word(file, 68), 1);
    EXPECT_EQ(file.sliced(70, 58), QByteArray(58, '\0'));
}

TEST(TPCXImage, WritesEveryPictureAsTrueColorWithoutPalette)
{
    QImage mono(9, 2, QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    mono.fill(1);
    QImage indexed(3, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3)});
    indexed.fill(0);
    QImage alpha(2, 2, QImage::Format_ARGB32);
    alpha.fill(qRgba(10, 20, 30, 255));
    // Widths 9, 3 and 2 are all below 63, so each plane line is a single run; the 9×2 mono picture
    // makes 128 + 2 × 3 × 2 = 140 bytes.
    for (const QImage& image : {mono, indexed, alpha}) {
        const QByteArray file = written(image);
        EXPECT_EQ(file[3], 8);
        EXPECT_EQ(file[65], 3);
        // Each row of three equal-pixel lines: count byte and value per plane.
        EXPECT_EQ(file.size(), 128 + image.height() * 3 * 2);
        EXPECT_TRUE(samePixels(loaded(file), image));
    }
}

TEST(TPCXImage, EncodesALastChannelValueOf192AsACountedByte)
{
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(1, 2, 3));
    image.setPixel(1, 0, qRgb(192, 5, 192));
    // Plane lines go red, green, blue: red is 1 then 192, green is 2 and 5, blue is 3 then 192.
    // Each 192 gets a count byte, just as encodeByTheRule would give it.
    EXPECT_EQ(written(image).sliced(128), QByteArray("\x01\xC1\xC0\x02\x05\x03\xC1\xC0"));
}

TEST(TPCXImage, RoundTripsTrueColorPicturesWithoutPadding)
{
    // The widths cover a single pixel, 64 (one more than the longest run), odd sizes, and 4095,
    // the widest the reader takes.
    const QSize sizes[] = {{1, 1}, {1, 7}, {13, 3}, {64, 2}, {127, 5}, {4095, 3}};
    for (const QSize& size : sizes) {
        const QImage image = photoLike(size.width(), size.height());
        const QByteArray file = written(image);
        EXPECT_EQ(word(file, 66), size.width());
        EXPECT_TRUE(samePixels(loaded(file), image)) << size.width() << "x" << size.height();
    }
}

TEST(TPCXImage, SavingKeepsOneBitAndPalettedPicturesWithTheirPalette)
{
    QImage mono(13, 3, QImage::Format_MonoLSB);
    mono.setColorTable({qRgb(250, 0, 0), qRgb(0, 0, 250)});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 13; ++x)
            mono.setPixel(x, y, (x * y + x) % 3 == 0);
    QImage indexed(5, 2, QImage::Format_Indexed8);
    indexed.setColorCount(256);
    for (int i = 0; i < 256; ++i)
        indexed.setColor(i, qRgb(i, 255 - i, i / 2));
    for (int i = 0; i < 10; ++i)
        indexed.setPixel(i % 5, i / 5, uint(i * 27));
    // bytesPerLine is 2 for 13 one-bit pixels and 5 for five indexed ones. The palette record
    // fills the last 769 bytes and starts with 12.
    const struct {
        QImage image;
        char bits;
        int bytesPerLine;
    } cases[] = {{mono, 1, 2}, {indexed, 8, 5}};
    for (const auto& c : cases) {
        const QByteArray file = saved(c.image);
        EXPECT_EQ(file[3], c.bits);
        EXPECT_EQ(file[65], 1);
        EXPECT_EQ(word(file, 66), c.bytesPerLine);
        EXPECT_EQ(file[file.size() - 769], 12);
        EXPECT_TRUE(samePixels(loaded(file), c.image));
    }
}

TEST(TPCXImage, DecodesOneBitPicturesAtTheHeaderWidth)
{
    PcxHeaderSpec request;
    request.width = 13;
    request.height = 2;
    request.planes = 1;
    request.bitsPerPixel = 1;
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    // The spare low bits of each row's last byte are set and must not show.
    const QByteArray data = "\xB0\x0F\xC1\xFF\x07";
    // Row 0 is B0 0F. Row 1 is C1 FF, a counted single 0xFF, then 07. Read from the most
    // significant bit, each row gives 16 bits, and the first 13 are rows[y]. A 1 picks palette
    // entry 1 (blue) and a 0 picks entry 0 (red).
    const QImage image = loaded(pcxHeader(request) + data + paletteRecord({red, blue, qRgb(9, 9, 9)}));
    ASSERT_EQ(image.size(), QSize(13, 2));
    const char* rows[] = {"1011000000001", "1111111100000"};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 13; ++x)
            EXPECT_EQ(image.pixel(x, y), rows[y][x] == '1' ? blue : red) << x << ", " << y;
}

TEST(TPCXImage, TreatsEightPlanesOfOneBitAsOnePlaneOfEightBits)
{
    PcxHeaderSpec request;
    request.width = 3;
    request.planes = 8;
    request.bitsPerPixel = 1;
    // Eight one-bit planes are read as byte indices: 02, 00 and 01 pick the third, first and
    // second colours.
    const QImage image = loaded(pcxHeader(request) + QByteArray("\x02\x00\x01", 3)
                                + paletteRecord({qRgb(1, 1, 1), qRgb(2, 2, 2), qRgb(3, 3, 3)}));
    ASSERT_EQ(image.size(), QSize(3, 1));
    EXPECT_EQ(image.pixel(0, 0), qRgb(3, 3, 3));
    EXPECT_EQ(image.pixel(1, 0), qRgb(1, 1, 1));
    EXPECT_EQ(image.pixel(2, 0), qRgb(2, 2, 2));
}

TEST(TPCXImage, LoadsTheWidestAllowedPictureAndDropsPaddingBytes)
{
    PcxHeaderSpec request;
    request.width = 4095;
    request.bytesPerLine = 4096;
    // Each plane line: 65 runs of 63 copies of 0x21 then a 1-byte run of the padding byte.
    QByteArray line;
    for (int i = 0; i < 65; ++i)
        line += "\xFF\x21";
    line += "\xC1\x99";
    // A single 24-bit row needs no palette record. The last pixel shows 0x21 in all three
    // channels, and the padding byte never appears.
    const QImage image = loaded(pcxHeader(request) + line + line + line);
    ASSERT_EQ(image.size(), QSize(4095, 1));
    EXPECT_EQ(image.pixel(4094, 0), qRgb(0x21, 0x21, 0x21));
}

// Every row is either the original one or black, and the black ones come last.
int decodedRows(const QImage& image, const QImage& original)
{
    // Counts matching rows from the top, then requires every later row to be black. The image and
    // the original must have the same width.
    int rows = 0;
    while (rows < image.height()
           && samePixels(image.copy(0, rows, image.width(), 1), original.copy(0, rows, image.width(), 1)))
        ++rows;
    QImage black(image.width(), 1, QImage::Format_RGB32);
    black.fill(Qt::black);
    for (int y = rows; y < image.height(); ++y)
        EXPECT_TRUE(samePixels(image.copy(0, y, image.width(), 1), black)) << y;
    return rows;
}

TEST(TPCXImage, LeavesRowsBlackWhereTheDataEnd)
{
    const QImage original = photoLike(21, 6);
    const QByteArray file = written(original);
    // 18 plane lines of 21 bytes take 2 bytes each at the least (one run): data shorter than that
    // cannot hold the picture and are refused before it is allocated.
    const qsizetype fewest = 128 + 18 * 2;
    TPCXImage refused;
    QString error;
    EXPECT_FALSE(refused.loadFromData(file.first(fewest - 1), &error));
    EXPECT_EQ(error, "PCX data are too short for the picture");
    int previous = 0;
    // Every longer prefix must load. The count of whole rows never falls as bytes are added, and
    // the complete file gives all 6 rows.
    for (qsizetype size = fewest; size <= file.size(); ++size) {
        const int rows = decodedRows(loaded(file.first(size)), original);
        EXPECT_GE(rows, previous);
        previous = rows;
    }
    EXPECT_EQ(previous, original.height());
}

TEST(TPCXImage, LeavesRowsOfACutPalettedFileBlackRatherThanColorZero)
{
    PcxHeaderSpec request;
    request.width = 2;
    request.height = 3;
    request.planes = 1;
    // Runs of one, so the data are as long as three lines can be at the least yet end in the second.
    const QImage image = loaded(pcxHeader(request) + QByteArray("\xC1\x01\xC1\x01\xC1\x00", 6)
                                + paletteRecord({qRgb(9, 8, 7), qRgb(1, 2, 3)}));
    // bytesPerLine is 2, so C1 01 C1 01 fill row 0, and C1 00 gives row 1 only its first pixel.
    // Row 1 stays black rather than palette entry 0, which is (9, 8, 7), and row 2 gets nothing.
    EXPECT_EQ(image.pixel(1, 0), qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 2), qRgb(0, 0, 0));
}

TEST(TPCXImage, SurvivesRandomBytes)
{
    // The seed is fixed, so the 3000 inputs are the same on every run.
    std::mt19937 random(42);
    const QByteArray validStart = written(photoLike(9, 4)).first(128);
    for (int i = 0; i < 3000; ++i) {
        QByteArray bytes(int(random() % 2000), '\0');
        for (char& byte : bytes)
            byte = char(random());
        // Most inputs keep a plausible header so that the decoder itself gets exercised.
        if (i % 4 != 0 && bytes.size() >= 128) {
            bytes.replace(0, 128, validStart);
            // i % 3 chooses one bit in one plane, eight bits in one plane, or eight bits in three
            // planes. bytesPerLine stays that of the 9-pixel true-colour header.
            bytes[3] = "\x01\x08\x08"[i % 3];
            bytes[65] = "\x01\x01\x03"[i % 3];
        }
        TPCXImage pcx;
        // A load may fail, but a successful one must give a bitmap of the header's size.
        if (pcx.loadFromData(bytes)) {
            EXPECT_EQ(pcx.bitmap().size(), QSize(pcx.width(), pcx.height()));
        }
    }
}

TEST(TPCXImage, FailedReadLeavesTheImageAndReportsWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.PCX");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    PcxHeaderSpec request;
    request.version = 3;
    file.write(pcxHeader(request) + "\x01\x02\x03");
    file.close();

    // The picture passed to readFile is filled green, so a failed read can be seen to leave it
    // unchanged.
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    QString error;
    EXPECT_FALSE(TPCXImage::readFile(path, image, &error));
    EXPECT_EQ(error, "Only PC Paintbrush (plus) V3.0 and higher are supported");
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 255, 0));

    error.clear();
    EXPECT_FALSE(TPCXImage::readFile(dir.filePath("missing.pcx"), image, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(image.size(), QSize(2, 2));
    // The error pointer may be left out.
    EXPECT_FALSE(TPCXImage::readFile(path, image));
}

TEST(TPCXImage, ReadsAWrittenFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.pcx");
    const QImage original = photoLike(31, 17);
    TPCXImage pcx;
    pcx.assign(original);
    // A file written by saveToFile must come back through the static readFile with the same
    // pixels.
    ASSERT_TRUE(pcx.saveToFile(path));
    QImage image;
    QString error;
    ASSERT_TRUE(TPCXImage::readFile(path, image, &error)) << error.toStdString();
    EXPECT_TRUE(samePixels(image, original));
}

TEST(TPCXImage, RefusesToSaveAnEmptyPicture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null picture is refused before anything reaches the device.
    EXPECT_FALSE(TPCXImage::write(QImage(), buffer));
    EXPECT_TRUE(bytes.isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath("empty.pcx");
    // A default TPCXImage holds no picture, so saveToFile must fail with a reason and create no
    // file.
    TPCXImage pcx;
    QString error;
    EXPECT_FALSE(pcx.saveToFile(path, &error));
    EXPECT_EQ(error, "The bitmap is empty");
    EXPECT_FALSE(QFile::exists(path));
}

TEST(TPCXImage, WritesPicturesWiderThanTheReaderAccepts)
{
    const QImage wide = photoLike(5000, 2);
    // 5000 fits the 16-bit header words, so the writer stores last column 4999 and a 5000-byte
    // line. The reader still refuses the file as too wide.
    const QByteArray file = written(wide);
    EXPECT_EQ(word(file, 8), 4999);
    EXPECT_EQ(word(file, 66), 5000);
    TPCXImage pcx;
    QString error;
    EXPECT_FALSE(pcx.loadFromData(file, &error));
    EXPECT_EQ(error, "Width of PCX image is too large to handle");
}

} // namespace
