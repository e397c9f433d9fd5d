/*
 * Checks the byte layouts that the encoding functions produce through RecordWriter, and how
 * RecordReader reads them back, for strings, bitmaps, fonts and crop frames. Each test writes into
 * an in-memory buffer, compares the exact hex, then reads the bytes back. Integers are
 * little-endian; a string carries a 32-bit count of UTF-16 code units, and a bitmap carries a
 * 64-bit byte count followed by a complete BMP file. The read tests pin down which short, negative
 * or malformed inputs fail and whether the target is left as it was. The last test drives a writer
 * into a device that runs out of room.
 */
#include "records/RecordEncodings.h"
#include "records/RecordReader.h"
#include "records/RecordWriter.h"
#include "shapes/CropFrameRecord.h"
#include "shapes/ShapeBitmap.h"
#include "shapes/ShapeFileFixtures.h"
#include "shapes/ShapeFont.h"
#include "shapes/ShapeRecord.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs Write on a writer over a fresh buffer and returns the bytes written.
QByteArray written(const std::function<bool(RecordWriter&)>& Write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    RecordWriter writer(buffer);
    // The encoder's own success flag is checked here, so each caller only has to compare the bytes
    // it gets back.
    EXPECT_TRUE(Write(writer));
    return bytes;
}

// Accepts a fixed number of bytes, then refuses every write.
class FullDevice : public QIODevice {
public:
    explicit FullDevice(qint64 room)
        : room_(room)
    {
        open(QIODevice::WriteOnly);
    }
    qint64 accepted = 0;

protected:
    // Never read from, since the constructor opens the device write-only.
    qint64 readData(char*, qint64) override { return -1; }
    // All or nothing per call: a write that would take accepted past room_ is refused whole with
    // -1. So a 4-byte write with 3 bytes of room leaves accepted unchanged, and the failure
    // reaches RecordWriter through QIODevice::write.
    qint64 writeData(const char*, qint64 size) override
    {
        if (accepted + size > room_)
            return -1;
        accepted += size;
        return size;
    }

private:
    qint64 room_;
};

TEST(RecordEncodingsTest, StringsCountUtf16CodeUnits)
{
    // 'a' is one code unit, and the character after it lies outside the Basic Multilingual Plane
    // and takes a surrogate pair. So the count written is 3, not 2, followed by 6 bytes of
    // UTF-16LE.
    const QString text = QStringLiteral("a\U0001F600");
    const QByteArray bytes = written([&](RecordWriter& w) { return WriteQString(w, text); });
    EXPECT_EQ(bytes,
              QByteArray::fromHex("03000000"
                                  "6100"
                                  "3dd8"
                                  "00de"));
    RecordReader reader(bytes);
    QString read;
    ASSERT_TRUE(ReadQString(reader, read));
    EXPECT_EQ(read, text);
    EXPECT_EQ(reader.bytesLeft(), 0);
    // An empty string is just a zero count: four zero bytes.
    EXPECT_EQ(written([](RecordWriter& w) { return WriteQString(w, QString()); }), QByteArray(4, '\0'));
}

TEST(RecordEncodingsTest, NonPositiveStringLengthReadsEmptyAndNothingMore)
{
    // feffffff is -2 as a little-endian int32. The reader takes no characters for it, and the 0x2A
    // after it must still be the next byte read.
    RecordReader reader(QByteArray::fromHex("feffffff"
                                            "2a"));
    // Seeded so the test can tell that the read replaced it with an empty string.
    QString read = QStringLiteral("old");
    ASSERT_TRUE(ReadQString(reader, read));
    EXPECT_TRUE(read.isEmpty());
    quint8 next = 0;
    ASSERT_TRUE(reader.readUInt8(next));
    EXPECT_EQ(next, 0x2A);
}

TEST(RecordEncodingsTest, StringLongerThanTheFileFails)
{
    // The count promises 2 code units but only one follows, so the read fails and the target keeps
    // its old text.
    RecordReader reader(QByteArray::fromHex("02000000"
                                            "6100"));
    QString read = QStringLiteral("old");
    EXPECT_FALSE(ReadQString(reader, read));
    EXPECT_EQ(read, QStringLiteral("old"));
}

TEST(RecordEncodingsTest, BitmapsAreWholeTwentyFourBitBmpFiles)
{
    const QImage image = checkerImage(5, 3, 0xFF123456, 0xFFFEDCBA);
    const QByteArray bytes = written([&](RecordWriter& w) { return WriteQBitmap(w, image); });
    // The first 8 bytes are a little-endian qint64 count of the bytes that follow, so it must
    // equal the record size less 8.
    const qint64 size = qFromLittleEndian<qint64>(bytes.constData());
    ASSERT_EQ(size, bytes.size() - 8);
    const QByteArray bmp = bytes.mid(8);
    EXPECT_TRUE(bmp.startsWith("BM"));
    // Offset 2 of the BMP file header holds the file size and offset 28 the bits per pixel, so the
    // record holds the whole BMP at 24 bits per pixel.
    EXPECT_EQ(qFromLittleEndian<quint32>(bmp.constData() + 2), quint32(bmp.size()));
    EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 28), 24);
    RecordReader reader(bytes);
    QImage read;
    ASSERT_TRUE(ReadQBitmap(reader, read));
    // Reading returns the same pixels in 32-bit RGB format, whatever depth was stored.
    EXPECT_EQ(read, image);
    EXPECT_EQ(read.format(), QImage::Format_RGB32);
}

// The bitmap record is written row by row; its bytes must stay those of Qt's BMP writer, which
// the files written so far used: odd widths (row padding), a stated resolution, other formats.
TEST(RecordEncodingsTest, StreamedBitmapsMatchQtsBmpWriter)
{
    // With 24-bit pixels, a 3-pixel row is 9 bytes padded to 12, so row padding is exercised.
    QImage withResolution = checkerImage(3, 2, 0xFF102030, 0xFFA0B0C0);
    withResolution.setDotsPerMeterX(2835);
    withResolution.setDotsPerMeterY(1000);
    // Alpha 10 cannot survive 24-bit storage; the expected bytes come from the same conversion to
    // RGB888 that drops it.
    QImage alpha(5, 3, QImage::Format_ARGB32);
    alpha.fill(qRgba(200, 100, 50, 10));
    QImage mono(9, 2, QImage::Format_Mono);
    mono.fill(1);
    QImage noResolution = checkerImage(2, 2, 0xFF000000, 0xFFFFFFFF);
    noResolution.setDotsPerMeterX(0);
    noResolution.setDotsPerMeterY(0);
    for (const QImage& image : {checkerImage(1, 1, 0xFF010203, 0xFF010203), checkerImage(7, 5, 0xFF00FF00, 0xFF0000FF),
                                withResolution, alpha, mono, noResolution}) {
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        // Expected bytes are Qt's BMP writer applied to the image converted to RGB888, prefixed by
        // its length as a little-endian qint64, the same framing WriteQBitmap uses.
        ASSERT_TRUE(QImageWriter(&buffer, "bmp").write(image.convertToFormat(QImage::Format_RGB888)));
        QByteArray expected(8, '\0');
        qToLittleEndian<qint64>(bmp.size(), expected.data());
        expected += bmp;
        EXPECT_EQ(written([&](RecordWriter& w) { return WriteQBitmap(w, image); }).toHex(), expected.toHex())
            << image.width() << "x" << image.height() << " format " << image.format();
    }
}

// Files written by other programs may state any resolution, 0 included (which a QImage cannot
// hold): a shape's bitmap read and written back is the same record, byte for byte.
TEST(RecordEncodingsTest, ShapeBitmapsGoBackWithTheResolutionTheyCameWith)
{
    const QByteArray original =
        written([](RecordWriter& w) { return WriteQBitmap(w, checkerImage(3, 2, 0xFF102030, 0xFFA0B0C0)); });
    // 8 bytes of length prefix, then 14 of BMP file header, then 24 bytes into the info header,
    // where the horizontal pixels-per-metre field sits; the vertical one is 4 bytes later.
    constexpr qint64 kResolutionAt = 8 + 14 + 24;
    // Each value is patched into both resolution fields of a copy of the record.
    for (const qint32 dots : {0, 2834, 3780, 1}) {
        QByteArray record = original;
        qToLittleEndian<qint32>(dots, record.data() + kResolutionAt);
        qToLittleEndian<qint32>(dots, record.data() + kResolutionAt + 4);
        RecordReader reader(record);
        ShapeBitmap bitmap;
        ASSERT_TRUE(ReadQBitmap(reader, bitmap));
        // Writing from a copy checks that the remembered resolution travels with copies of the
        // ShapeBitmap.
        const ShapeBitmap copy = bitmap;
        EXPECT_EQ(written([&](RecordWriter& w) { return WriteQBitmap(w, copy); }).toHex(), record.toHex())
            << "resolution " << dots;
        // Replacing the image drops the remembered resolution, so the bytes written are those of
        // the unpatched record.
        bitmap.setImage(checkerImage(3, 2, 0xFF102030, 0xFFA0B0C0));
        EXPECT_EQ(written([&](RecordWriter& w) { return WriteQBitmap(w, bitmap); }).toHex(), original.toHex())
            << "a new raster takes its own resolution";
    }
}

TEST(RecordEncodingsTest, EmptyBitmapIsASizeOfZero)
{
    // No image writes only the 8-byte count, set to zero.
    EXPECT_EQ(written([](RecordWriter& w) { return WriteQBitmap(w, QImage()); }), QByteArray(8, '\0'));
}

TEST(RecordEncodingsTest, NonPositiveBitmapSizeKeepsTheTarget)
{
    // A count of 0 and fbffffffffffffff, which is -5. Both reads succeed, consume just the 8-byte
    // count, and leave the image and the transparency flag as they were.
    for (const char* hex : {"0000000000000000", "fbffffffffffffff"}) {
        ShapeBitmap bitmap(checkerImage(2, 2, 0xFF000000, 0xFFFFFFFF));
        bitmap.setTransparent(true);
        RecordReader reader(QByteArray::fromHex(hex));
        ASSERT_TRUE(ReadQBitmap(reader, bitmap));
        EXPECT_EQ(bitmap.image(), checkerImage(2, 2, 0xFF000000, 0xFFFFFFFF));
        EXPECT_TRUE(bitmap.transparent());
        EXPECT_EQ(reader.bytesLeft(), 0);
    }
}

TEST(RecordEncodingsTest, BadBitmapsFailAndKeepTheTarget)
{
    const QByteArray good =
        written([](RecordWriter& w) { return WriteQBitmap(w, checkerImage(4, 4, 0xFF00FF00, 0xFF0000FF)); });
    QByteArray notBmp = good;
    // Byte 8 is the first byte of the BMP, so its 'BM' signature is broken.
    notBmp[8] = 'X';
    QByteArray shortPixels = good;
    // The count and the data are shortened together by 4 bytes, so the record is self-consistent
    // but the BMP lacks part of its pixel data.
    qToLittleEndian<qint64>(good.size() - 8 - 4, shortPixels.data());
    shortPixels.chop(4);
    // The third case is one byte short of what its count promises.
    for (const QByteArray& bytes : {notBmp, shortPixels, good.left(good.size() - 1)}) {
        ShapeBitmap bitmap(checkerImage(1, 1, 0xFF000000, 0xFF000000));
        RecordReader reader(bytes);
        EXPECT_FALSE(ReadQBitmap(reader, bitmap));
        EXPECT_EQ(bitmap.image(), checkerImage(1, 1, 0xFF000000, 0xFF000000));
    }
}

TEST(RecordEncodingsTest, FontsStoreSizeInPointsAndKeepTheFaceForAnEmptyName)
{
    ShapeFont font;
    font.Color = 0x0000FF;
    // Size is given in points; the record stores 12 as 0c000000.
    font.SetSize(12);
    font.Charset = 204;
    font.Style = fsItalic;
    font.Name = QStringLiteral("Ab");
    // Layout: colour as 32 bits, size in points as 32 bits, charset 204 as one byte (cc), style
    // bits as one byte (02 for italic), then the name as a string with count 2 and UTF-16LE.
    EXPECT_EQ(written([&](RecordWriter& w) { return WriteQFont(w, font); }),
              QByteArray::fromHex("ff000000"
                                  "0c000000"
                                  "cc"
                                  "02"
                                  "02000000"
                                  "41006200"));
    ShapeFont read;
    // A zero-length name in the record leaves the name already in the target.
    read.Name = QStringLiteral("Kept");
    RecordReader reader(QByteArray::fromHex("00ff0000"
                                            "09000000"
                                            "01"
                                            "0f"
                                            "00000000"));
    ASSERT_TRUE(ReadQFont(reader, read));
    EXPECT_EQ(read.Name, QStringLiteral("Kept"));
    EXPECT_EQ(read.Color, 0x00FF00u);
    // Reading size 9 also sets Height, to -12 here.
    EXPECT_EQ(read.Size(), 9);
    EXPECT_EQ(read.Height, -12);
    // Style byte 0f has all four style bits set.
    EXPECT_EQ(read.Style, fsBold | fsItalic | fsUnderline | fsStrikeOut);
}

TEST(RecordEncodingsTest, FontSizesAtTheEndsOfTheRangeSaturate)
{
    const struct {
        const char* size;
        int height;
    } cases[] = {{"00000080", 2147483647}, {"ffffff7f", -2147483647 - 1}};
    for (const auto& c : cases) {
        ShapeFont read;
        RecordReader reader(QByteArray::fromHex(QByteArray("00000000") + c.size
                                                + "00"
                                                  "00"
                                                  "00000000"));
        ASSERT_TRUE(ReadQFont(reader, read));
        EXPECT_EQ(read.Height, c.height);
    }
}

TEST(RecordEncodingsTest, CropFrameRecordLayout)
{
    // Ellipse style, 5, 3, colour 0xFF0000, dotted pen, an edge rectangle and two points.
    const CropFrameRecord frame{
        qcsEllipse, 5, 3, 0xFF0000, psDot, EdgeRect{80, 70, 230, 220}, {QPoint(230, 220), QPoint(80, 70)}};
    const QByteArray bytes = written([&](RecordWriter& w) { return QWrite(w, frame); });
    // Style and pen style take one byte each; every other number is 32-bit little-endian, so
    // colour 0xFF0000 shows as 0000ff00. The two points follow a count of 2.
    EXPECT_EQ(bytes,
              QByteArray::fromHex("01"
                                  "05000000"
                                  "03000000"
                                  "0000ff00"
                                  "02"
                                  "50000000"
                                  "46000000"
                                  "e6000000"
                                  "dc000000"
                                  "02000000"
                                  "e6000000"
                                  "dc000000"
                                  "50000000"
                                  "46000000"));
    CropFrameRecord read;
    RecordReader reader(bytes);
    ASSERT_TRUE(QRead(reader, read));
    EXPECT_EQ(read, frame);
    QByteArray unknownStyle = bytes;
    // Style byte 2 is not a known style, so the read fails.
    unknownStyle[0] = 2;
    RecordReader badReader(unknownStyle);
    EXPECT_FALSE(QRead(badReader, read));
    // Being one byte short of the last point also fails.
    RecordReader shortReader(bytes.left(bytes.size() - 1));
    EXPECT_FALSE(QRead(shortReader, read));
}

TEST(RecordEncodingsTest, WritingStopsAtTheFirstFailure)
{
    TQShapeList shapes;
    // A list with every kind of shape makes a long record, so room of 0, 3, 100 and one byte short
    // of the whole all end somewhere inside it.
    buildRichList(shapes);
    const QByteArray whole = shapesBytes(shapes);
    for (qint64 room : {qint64(0), qint64(3), qint64(100), whole.size() - 1}) {
        FullDevice device(room);
        RecordWriter writer(device);
        // Once a write fails, the writer stays failed and refuses later writes, and the device
        // never takes more than its room.
        EXPECT_FALSE(WriteQShapes(writer, shapes)) << room;
        EXPECT_FALSE(writer.ok());
        EXPECT_FALSE(writer.writeUInt8(0));
        EXPECT_LE(device.accepted, room);
    }
}

} // namespace
