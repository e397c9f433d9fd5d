/*
 * Checks reading and writing of slide list files: UTF-16 text whose first line is the folder and
 * whose other lines are the image names in it. decodeSlideLines and encodeSlideLines are tested on
 * bytes alone. OpenSlideFile and SaveSlideFile are then tested against a temporary folder holding
 * a.jpg, b.jpg and c.jpg. Each failure is expected to leave the caller's folder and entries, or
 * the file on disk, unchanged. Files are also passed through iconv and written by python3, so both
 * programs must be on the path.
 */
#include "slides/SlideListFile.h"
#include "text/MessageTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/FileBytes.h"

#include "support/FileSizeLimit.h"

namespace {

// Builds UTF-16 little-endian bytes with no byte order mark, low byte first. For example u'é'
// (0x00E9) becomes E9 00.
QByteArray utf16(const char16_t* text)
{
    QByteArray bytes;
    for (const char16_t* c = text; *c != 0; ++c) {
        bytes.append(char(*c & 0xFF));
        bytes.append(char(*c >> 8));
    }
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT_TRUE in a void helper returns only from writeFile, so the calling test goes on after
    // a failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(SlideLines, DecodeToleratesAMissingMarkAndEveryLineEnd)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    // Each case checks that every kind of line end (CR LF, a lone LF, a lone CR) ends a line. LF
    // followed by CR counts as two ends, so an empty line appears between them.
    const Case cases[] = {
        {"mark and CR LF", "\xFF\xFE" + utf16(u"/p\r\na.jpg\r\n"), {"/p", "a.jpg"}},
        {"no mark", utf16(u"/p\r\na.jpg\r\n"), {"/p", "a.jpg"}},
        {"lone LF and CR", utf16(u"/p\na.jpg\rb.jpg"), {"/p", "a.jpg", "b.jpg"}},
        {"LF CR is two ends", utf16(u"/p\n\ra.jpg"), {"/p", "", "a.jpg"}},
        {"no last end", "\xFF\xFE" + utf16(u"/p\r\na.jpg"), {"/p", "a.jpg"}},
        {"surrogate pair", utf16(u"/p\r\n\U0001F600.jpg\r\n"), {"/p", QStringLiteral("\U0001F600.jpg")}},
        {"empty", {}, {}},
        {"mark only", "\xFF\xFE", {}},
    };
    for (const Case& c : cases) {
        // Starting from a non-empty list shows that decoding replaces what was there rather than
        // appending to it.
        QStringList lines{"stale"};
        EXPECT_TRUE(decodeSlideLines(c.bytes, lines)) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(SlideLines, BytesThatAreNotUtf16AreRefused)
{
    const QByteArray pair = utf16(u"/p\r\n\U0001F600\r\n");
    // pair is 16 bytes: "/p\r\n" takes 8, the emoji's two halves take 4, and "\r\n" takes 4.
    // left(16 - 6) keeps 10 bytes, which ends right after the high half.
    const QByteArray cases[] = {
        "\xFF\xFE" + utf16(u"/p\r\na.jpg\r\n").chopped(1), // cut in the middle of a character
        pair.left(pair.size() - 6),                        // cut between the halves of a pair
        utf16(u"/p\r\n") + QByteArray("\x00\xDC", 2),      // a lone low half
    };
    for (const QByteArray& bytes : cases) {
        QStringList lines;
        EXPECT_FALSE(decodeSlideLines(bytes, lines)) << bytes.toHex().toStdString();
    }
}

TEST(SlideLines, EncodeWritesTheMarkAndCrLfAfterEveryLine)
{
    // The expected bytes are the FF FE mark followed by each line and a CR LF, the last line
    // included.
    EXPECT_EQ(encodeSlideLines({"/p", QStringLiteral("\u00e9.jpg")}), "\xFF\xFE" + utf16(u"/p\r\n\u00e9.jpg\r\n"));
}

class SlideListFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pictures = dir.filePath("pics");
        QDir().mkpath(pictures);
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            writeFile(pictures + "/" + name, "x");
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Puts the pictures folder in front as the first line, as every list file needs.
    QByteArray listBytes(const QStringList& entries) const { return encodeSlideLines(QStringList(pictures) + entries); }

    QTemporaryDir dir;
    QString pictures;
    // These start values are never valid results, so a call that fails must leave them exactly as
    // they are.
    QString folder = "kept";
    QStringList entries{"kept.jpg"};
};

TEST_F(SlideListFileTest, OpenDropsMissingAndOutsideEntriesKeepingTheOrder)
{
    // An entry naming a path would reach outside the folder: it counts as missing.
    writeFile(path("outside.jpg"), "x");
    // Of the seven entries only c, a and b exist inside the folder; "../outside.jpg" and ".."
    // point outside it, and gone.jpg and gone2.jpg are absent.
    writeFile(path("list.sld"),
              listBytes({"c.jpg", "gone.jpg", "a.jpg", "../outside.jpg", "..", "b.jpg", "gone2.jpg"}));
    ASSERT_TRUE(OpenSlideFile(path("list.sld"), folder, entries).ok());
    EXPECT_EQ(folder, pictures);
    EXPECT_EQ(entries, QStringList({"c.jpg", "a.jpg", "b.jpg"}));
}

TEST_F(SlideListFileTest, BadFilesGiveTheirMessageAndChangeNothing)
{
    const QByteArray full = listBytes({"a.jpg"});
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    // A folder line alone, bytes of odd length, or UTF-8 text all count as a bad format. A folder
    // line that names a file counts as a missing folder. A list whose entries all fail counts as
    // having no images.
    const Case cases[] = {
        {"empty", {}, "Invalid file format!"},
        {"one line", encodeSlideLines({pictures}), "Invalid file format!"},
        {"not UTF-16", (pictures + "\r\na.jpg\r\n").toUtf8(), "Invalid file format!"},
        {"truncated mid-character", full.chopped(1), "Invalid file format!"},
        {"missing folder", encodeSlideLines({pictures + "/nowhere", "a.jpg"}), "Folder does not exist!"},
        {"a file as folder", encodeSlideLines({pictures + "/a.jpg", "a.jpg"}), "Folder does not exist!"},
        {"only missing files", listBytes({"gone.jpg", "../pics/a.jpg", ""}), "Image files do not exist!"},
    };
    for (const Case& c : cases) {
        writeFile(path("bad.sld"), c.bytes);
        const SlideListResult result = OpenSlideFile(path("bad.sld"), folder, entries);
        EXPECT_EQ(slideListMessage(result.error), c.message) << c.name;
        EXPECT_EQ(folder, "kept") << c.name;
        EXPECT_EQ(entries, QStringList({"kept.jpg"})) << c.name;
    }
}

TEST_F(SlideListFileTest, AFileAboveTheSizeCapIsInvalidWithoutBeingRead)
{
    QFile big(path("big.sld"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(listBytes({"a.jpg"}));
    // Padding the file to two bytes past kMaxSlideListBytes makes its size alone exceed the cap,
    // whatever the content at the front.
    ASSERT_TRUE(big.resize(kMaxSlideListBytes + 2));
    big.close();
    EXPECT_EQ(OpenSlideFile(path("big.sld"), folder, entries).error, SlideListError::InvalidFileFormat);
}

TEST_F(SlideListFileTest, SaveWritesEveryEntryAndReadsBackThroughIconv)
{
    const QString file = path("out.sld");
    const QStringList list{"b.jpg", "missing.jpg", QStringLiteral("\u00e9t\u00e9.jpg"), "a.jpg"};
    ASSERT_TRUE(SaveSlideFile(file, pictures, list).ok());
    // missing.jpg is still written: unlike opening, saving keeps entries that are not on disk, as
    // long as at least one of them is.
    EXPECT_EQ(readFileBytes(file), listBytes(list));

    QProcess iconv;
    // iconv reads the FF FE mark to pick the byte order, so this checks the file as another
    // program reads it. The expected output keeps the CR LF line ends.
    iconv.start("iconv", {"-f", "UTF-16", "-t", "UTF-8", file});
    ASSERT_TRUE(iconv.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(iconv.readAllStandardOutput()), pictures + "\r\n" + list.join("\r\n") + "\r\n");
}

TEST_F(SlideListFileTest, AFileWrittenByAnotherToolOpens)
{
    // Plain UTF-16 LE without a mark, lone LF ends, as a script would write it.
    QProcess python;
    // python3 writes no byte order mark and only LF line ends, with no end after the last line;
    // the file must still open.
    python.start("python3",
                 {"-c",
                  "import sys; open(sys.argv[1], 'w', encoding='utf-16-le', newline='\\n')"
                  ".write(sys.argv[2] + '\\na.jpg\\nc.jpg')",
                  path("py.sld"), pictures});
    ASSERT_TRUE(python.waitForFinished());
    ASSERT_EQ(python.exitCode(), 0);
    ASSERT_TRUE(OpenSlideFile(path("py.sld"), folder, entries).ok());
    EXPECT_EQ(entries, QStringList({"a.jpg", "c.jpg"}));
}

TEST_F(SlideListFileTest, SaveChecksStopBeforeWriting)
{
    struct Case {
        const char* name;
        QString folder;
        QStringList entries;
        SlideListError error;
    };
    const Case cases[] = {
        {"missing folder", pictures + "/nowhere", {"a.jpg"}, SlideListError::FolderDoesNotExist},
        {"empty list", pictures, {}, SlideListError::NoImagesInFolder},
        {"no entry on disk", pictures, {"gone.jpg", "../pics/a.jpg"}, SlideListError::ImageFilesDoNotExist},
    };
    // A file that already exists shows that each refused save stops before it opens the target for
    // writing.
    writeFile(path("old.sld"), "old");
    for (const Case& c : cases) {
        EXPECT_EQ(SaveSlideFile(path("old.sld"), c.folder, c.entries).error, c.error) << c.name;
        EXPECT_EQ(readFileBytes(path("old.sld")), "old") << c.name;
    }
}

TEST_F(SlideListFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    writeFile(path("old.sld"), "old");
    // 4000 lines of "a.jpg\r\n" take 56000 bytes, far more than the 1024-byte limit below, so the
    // write fails partway through.
    const QStringList many(4000, "a.jpg");
    SlideListResult result;
    underFileSizeLimit(1024, [&] {
        result = SaveSlideFile(path("old.sld"), pictures, many);
        return result.ok();
    });
    EXPECT_EQ(result.error, SlideListError::WriteFailed);
    EXPECT_FALSE(result.reason.isEmpty());
    // The old content survives the failed write, so the save must not leave a half-written target
    // in place.
    EXPECT_EQ(readFileBytes(path("old.sld")), "old");

    // A parent folder that does not exist is a second way to fail the write, this time with no
    // size limit.
    result = SaveSlideFile(path("no/such/folder/x.sld"), pictures, {"a.jpg"});
    EXPECT_EQ(result.error, SlideListError::WriteFailed);
    EXPECT_FALSE(result.reason.isEmpty());
}

} // namespace
