/*
 * Checks that RAW camera files load through loadPicture. A DNG is developed and compared with
 * LibRaw's own rendering, and a size request is served from the embedded camera preview. Files
 * that cannot be developed either show their preview with a note or are refused with a reason. One
 * DNG is built in memory by TiffDirectoryWriter, a little-endian TIFF with one directory and the
 * pixel data after it; the others come from the raw test data. The comparison needs dcraw_emu on
 * the PATH and fails with a message when it is absent.
 */
#include "image/source/PictureSource.h"

#include "image/io/ImageIoTestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QString rawFixture(const char* name)
{
    return QStringLiteral(VISTREL_TEST_DATA "/raw/") + QLatin1String(name);
}

// LibRaw's own rendering of `file` with the camera's white balance in sRGB, as its dcraw_emu
// writes it beside the file.
QImage librawRendering(const QString& file)
{
    // A null image is returned when the tool is missing, fails or times out; the caller asserts
    // against that.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("dcraw_emu"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    // The rendering is written as a TIFF beside the input with ".tiff" appended, which is why the
    // file is then read from that path.
    process.start(tool, {"-w", "-o", "1", "-T", file});
    // The wait is capped at 60 seconds, and a nonzero exit code is treated like a missing tool.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    QImage rendering;
    LoadBitmap(file + ".tiff", rendering);
    return rendering;
}

// A little-endian TIFF directory entry list, values that do not fit in four bytes placed after it.
class TiffDirectoryWriter {
public:
    // file() writes entries in the order they were added, so callers must add tags in ascending
    // order as TIFF directories expect.
    void add(quint16 tag, quint16 type, quint32 count, const QByteArray& value)
    {
        entries_.push_back({tag, type, count, value});
    }
    void addShort(quint16 tag, quint16 value) { add(tag, 3, 1, le16(value)); }
    void addLong(quint16 tag, quint32 value) { add(tag, 4, 1, le32(value)); }
    // The count includes the terminating zero, so "Vistrel" takes 8 bytes and is stored outside
    // the entry.
    void addText(quint16 tag, const QByteArray& text) { add(tag, 2, quint32(text.size() + 1), text + '\0'); }

    static QByteArray le16(quint16 value)
    {
        QByteArray bytes(2, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    }
    static QByteArray le32(quint32 value)
    {
        QByteArray bytes(4, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    }
    // Each rational is two 32-bit values, numerator then denominator, 8 bytes per pair.
    static QByteArray rationals(std::initializer_list<std::pair<qint32, qint32>> values)
    {
        QByteArray bytes;
        for (const auto& [numerator, denominator] : values)
            bytes += le32(quint32(numerator)) + le32(quint32(denominator));
        return bytes;
    }

    // The file: header, directory at 8, its outside values, then `data` at the returned offset.
    QByteArray file(const QByteArray& data, quint16 offsetTag) const
    {
        // The directory is 2 bytes of entry count, 12 bytes per entry and 4 bytes for the
        // next-directory offset; ten entries give 2 + 120 + 4 = 126.
        const quint32 directorySize = quint32(2 + entries_.size() * 12 + 4);
        quint32 extraSize = 0;
        for (const Entry& entry : entries_)
            extraSize += entry.value.size() > 4 ? quint32(entry.value.size() + (entry.value.size() & 1)) : 0;
        const quint32 dataOffset = 8 + directorySize + extraSize;
        QByteArray out = QByteArray("II*\0", 4) + le32(8) + le16(quint16(entries_.size()));
        QByteArray extra;
        quint32 extraAt = 8 + directorySize;
        for (const Entry& entry : entries_) {
            out += le16(entry.tag) + le16(entry.type) + le32(entry.count);
            // The entry named by offsetTag gets the data offset as a 4-byte value whatever was
            // added, so that entry must hold a single 32-bit value.
            QByteArray value = entry.tag == offsetTag ? le32(dataOffset) : entry.value;
            if (value.size() > 4) {
                out += le32(extraAt + quint32(extra.size()));
                extra += value;
                if (value.size() & 1)
                    extra += '\0';
            } else {
                // Values of 4 bytes or less sit in the entry itself, left-justified and padded
                // with zeros.
                out += value.leftJustified(4, '\0');
            }
        }
        // A next-directory offset of 0 ends the chain after this single directory.
        return out + le32(0) + extra + data;
    }

private:
    struct Entry {
        quint16 tag;
        quint16 type;
        quint32 count;
        QByteArray value;
    };
    std::vector<Entry> entries_;
};

// A DNG as a camera without its own format writes it: a 12-bit RGGB mosaic of a scene that is red
// on the left and blue on the right, brightening downwards.
QByteArray writtenDng(int width, int height)
{
    QByteArray mosaic;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int colour = (y % 2) * 2 + (x % 2); // 0 red, 1 and 2 green, 3 blue
            const bool left = x < width / 2;
            const int strength = (colour == 0) == left || (colour == 3) == !left ? 3000 : 400;
            // Rows brighten from half strength toward full: with height 48 and strength 3000, row
            // 24 gets 3000 × 72 / 96 = 2250.
            const int level = strength * (height + y) / (2 * height);
            // Samples take two bytes each, little-endian like the rest of the file, and stay below
            // 3000.
            mosaic += TiffDirectoryWriter::le16(quint16(level));
        }
    }
    TiffDirectoryWriter dng;
    using W = TiffDirectoryWriter;
    dng.addLong(254, 0);
    dng.addLong(256, quint32(width));
    dng.addLong(257, quint32(height));
    dng.addShort(258, 16);
    dng.addShort(259, 1);
    dng.addShort(262, 32803);
    dng.addText(271, "Vistrel");
    dng.addText(272, "Test Camera");
    dng.addLong(273, 0);
    dng.addShort(274, 1);
    dng.addShort(277, 1);
    dng.addLong(278, quint32(height));
    dng.addLong(279, quint32(mosaic.size()));
    dng.addShort(284, 1);
    dng.add(33421, 3, 2, W::le16(2) + W::le16(2));
    dng.add(33422, 1, 4, QByteArray("\0\1\1\2", 4));
    dng.add(50706, 1, 4, QByteArray("\1\4\0\0", 4));
    dng.addText(50708, "Vistrel Test Camera");
    dng.addShort(50717, 4095);
    dng.add(50721, 10, 9, W::rationals({{1, 1}, {0, 1}, {0, 1}, {0, 1}, {1, 1}, {0, 1}, {0, 1}, {0, 1}, {1, 1}}));
    dng.add(50728, 5, 3, W::rationals({{1, 1}, {1, 1}, {1, 1}}));
    dng.addShort(50778, 21);
    // The entry added with tag 273 and value 0 receives the mosaic's offset here, since only
    // file() knows where the data lands.
    return dng.file(mosaic, 273);
}

TEST(RawReaderTest, ADngDevelopsAsLibRawItselfRendersIt)
{
    QTemporaryDir dir;
    const QString written = dir.filePath("written.dng");
    ASSERT_TRUE(writeFileBytes(written, writtenDng(64, 48)));
    const QString sample = dir.filePath("phone.dng");
    // The sample is copied into the temporary directory because dcraw_emu writes its rendering
    // beside the file it reads.
    ASSERT_TRUE(QFile::copy(rawFixture("rust-skia_sample_1mp.dng"), sample));
    for (const QString& file : {written, sample}) {
        SCOPED_TRACE(file.toStdString());
        const LoadedPicture developed = loadPicture({file, {}, {}});
        ASSERT_TRUE(developed.ok()) << developed.reason.toStdString();
        EXPECT_EQ(developed.format, PictureFormat::Raw);
        EXPECT_FALSE(developed.standIn);
        const QImage rendering = librawRendering(file);
        ASSERT_FALSE(rendering.isNull()) << "dcraw_emu (libraw-bin) did not render the file";
        // The developed image may differ from LibRaw's rendering by at most 1 per channel.
        EXPECT_LE(maxChannelDifference(developed.image, rendering), 1);
    }
    // The written DNG is loaded again to probe its left and right halves near the bottom, where
    // the levels are highest.
    const QImage written64 = loadPicture({written, {}, {}}).image;
    const QRgb left = written64.pixel(8, 40);
    const QRgb right = written64.pixel(56, 40);
    EXPECT_GT(qRed(left), qBlue(left) + 60);
    EXPECT_GT(qBlue(right), qRed(right) + 60);
}

// A 128 x 128 request is met by the embedded preview, marked standIn with no note and scaled to a
// width of exactly 128.
TEST(RawReaderTest, TheCameraPreviewServesABoxItCovers)
{
    const LoadedPicture thumbnail = loadPicture({rawFixture("rust-skia_sample_1mp.dng"), QSize(128, 128), {}});
    ASSERT_TRUE(thumbnail.ok()) << thumbnail.reason.toStdString();
    EXPECT_TRUE(thumbnail.standIn);
    EXPECT_TRUE(thumbnail.note.isEmpty());
    EXPECT_EQ(thumbnail.image.width(), 128);
}

TEST(RawReaderTest, FilesThatCannotDevelopShowTheirPreviewWithAWordOrAreRefusedNeverNoise)
{
    const struct {
        const char* name;
        bool shown;
        QSize size;
    } cases[] = {
        {"nom-exif_canon-r6.cr3", true, {1620, 1080}},
        {"file-type_sony-zv-e10.arw", true, {120, 160}},
        {"exiftool_FujiFilm.raf", true, {160, 120}},
        {"file-type_Leica-M10.dng", true, {120, 160}},
        // Stripped to an 8 x 8 stub of a preview: nothing to show.
        {"exiftool_Panasonic.rw2", false, {}},
    };
    // A shown file must carry a note, and its size is checked only where the case gives one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedPicture loaded = loadPicture({rawFixture(c.name), {}, {}});
        EXPECT_EQ(loaded.ok(), c.shown) << loaded.reason.toStdString();
        if (loaded.ok()) {
            EXPECT_TRUE(loaded.standIn);
            EXPECT_FALSE(loaded.note.isEmpty());
            // Nothing more will come, so a first look is the whole answer, not a stand-in.
            EXPECT_TRUE(loadPicture({rawFixture(c.name), QSize(100, 100), {}, true}).fullSize.isEmpty());
            if (!c.size.isEmpty()) {
                EXPECT_EQ(loaded.image.size(), c.size);
            }
        } else {
            EXPECT_FALSE(loaded.reason.isEmpty());
        }
    }
}

} // namespace
