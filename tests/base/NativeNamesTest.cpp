/*
 * These tests check that file names read from disk as raw bytes survive decodeFileName followed by
 * encodeFileName unchanged. Names that are not valid UTF-8 must be flagged by hasUndecodableBytes
 * and must never decode to the same QString as different bytes. readableFileName must produce the
 * expected display text. The UndecodableSave fixture creates a real file with a non-UTF-8 name.
 * Its tests then check that saving, failed saving, opening and pathKind all reach that exact file
 * when given only its decoded QString.
 */
#include "names/NativeNames.h"
#include "save/AtomicSave.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/FileSizeLimit.h"
#include "support/QStringPrinter.h"
#include "support/RawFileNames.h"

namespace {

// One case: a label shown through SCOPED_TRACE, the raw name bytes, and the result
// hasUndecodableBytes must give for their decoded text.
struct NameBytes {
    const char* what;
    QByteArray bytes;
    bool undecodable;
};

// The first three entries are valid UTF-8 and are flagged false. Every entry after them is
// expected to be flagged as undecodable, whatever the reason its label gives.
const NameBytes kNames[] = {
    {"ASCII", "plain-name.jpg", false},
    {"UTF-8 Cyrillic", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82.jpg", false},
    {"UTF-8 outside the BMP", "\xf0\x9f\x93\xb7.png", false},
    {"CP1251", kCyrillicStem + ".jpg", true},
    {"Latin-1", kLatinStem + ".jpg", true},
    {"overlong slash",
     "a\xc0\xaf"
     "b",
     true},
    {"encoded surrogate", "\xed\xa0\x80", true},
    {"cut sequence at the end", "euro\xe2\x82", true},
    {"lone continuation byte", "\x80x", true},
    {"bytes never in UTF-8", "\xfe\xff", true},
    {"past U+10FFFF", "\xf4\x90\x80\x80", true},
    {"valid after invalid", "\xe9\xd0\x96", true},
};

TEST(NativeNames, EveryNameComesBackAsTheSameBytes)
{
    for (const NameBytes& name : kNames) {
        SCOPED_TRACE(name.what);
        const QString decoded = decodeFileName(name.bytes);
        // Every entry, valid or not, must encode back to exactly the bytes it was decoded from.
        EXPECT_EQ(encodeFileName(decoded), name.bytes);
        EXPECT_EQ(hasUndecodableBytes(decoded), name.undecodable);
        // Only valid names must match Qt's own UTF-8 decoding; undecodable ones are held only to
        // the byte round trip and the flag.
        if (!name.undecodable) {
            EXPECT_EQ(decoded, QString::fromUtf8(name.bytes));
        }
    }
}

TEST(NativeNames, DifferentBytesNeverShareAName)
{
    // Qt's lossy decoding gives these three the same text.
    const QString cyrillic = decodeFileName("\xcf\xf0.jpg");
    const QString latin = decodeFileName("\xe9\xe8.jpg");
    const QString replacement = decodeFileName("\xef\xbf\xbd\xef\xbf\xbd.jpg");
    // Each pair must differ, so two files whose names differ only in undecodable bytes never map
    // to one QString.
    EXPECT_NE(cyrillic, latin);
    EXPECT_NE(cyrillic, replacement);
    EXPECT_NE(latin, replacement);
}

// The expected texts show invalid bytes read through a single-byte code page. In the path case
// each component gets its own reading, while valid UTF-8 such as the last case stays as it was.
TEST(NativeNames, ReadableNamesGuessTheCodePage)
{
    const struct {
        QByteArray bytes;
        QString readable;
    } cases[] = {
        {kCyrillicStem + ".jpg", QStringLiteral(u"Привет.jpg")},
        {kLatinStem + ".jpg", QStringLiteral(u"café.jpg")},
        {"Gr\xfc\xdf"
         "e.png",
         QStringLiteral(u"Grüße.png")},
        {"\xdf.jpg", QStringLiteral(u"Я.jpg")},
        {"/\xd4\xee\xf2\xee/" + kLatinStem + ".jpg", QStringLiteral(u"/Фото/café.jpg")},
        {"\x80uro", QStringLiteral(u"€uro")},
        {"\xd0\x96.jpg", QStringLiteral(u"Ж.jpg")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readableFileName(decodeFileName(c.bytes)), c.readable) << c.bytes.toHex().toStdString();
}

// SetUp writes "old contents" under a non-UTF-8 name and sets mode 0640. The whole test is skipped
// when the file system rejects such a name.
class UndecodableSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = dir.path();
        target = dir.filePath(kCyrillicStem + ".txt");
        if (!writeRawNamedFile(target, "old contents"))
            GTEST_SKIP() << "the file system refuses names that are not UTF-8";
        ::chmod(target.constData(), 0640);
    }

    RawNamedFolder dir;
    QByteArray folder;
    QByteArray target;
};

TEST_F(UndecodableSave, ReplacesTheFileOfThatNameOnly)
{
    QString reason;
    // saveFileContents sees only the decoded QString, so it must turn it back into the exact
    // original bytes to replace this file.
    ASSERT_TRUE(saveFileContents(decodeFileName(target), "new contents", reason)) << reason.toStdString();
    EXPECT_EQ(readRawNamedFile(target), "new contents");
    // The folder must still hold just the one original name: no temporary file and no re-encoded
    // sibling may be left.
    EXPECT_EQ(rawFolderNames(folder), QList<QByteArray>{kCyrillicStem + ".txt"}) << "no other name made or left";
    struct stat status {};
    ASSERT_EQ(::stat(target.constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u) << "the old file's permissions";
}

TEST_F(UndecodableSave, AFailedSaveLeavesTheOldFileAndNoStandIn)
{
    // A 1024-byte file size limit makes the 64 KiB write fail. The save must then report false
    // rather than succeed partially.
    EXPECT_FALSE(
        underFileSizeLimit(1024, [&] { return saveFileContents(decodeFileName(target), QByteArray(64 * 1024, 'x')); }));
    EXPECT_EQ(readRawNamedFile(target), "old contents");
    EXPECT_EQ(rawFolderNames(folder), QList<QByteArray>{kCyrillicStem + ".txt"});
}

TEST_F(UndecodableSave, ReadsThroughItsName)
{
    QFile file;
    QString reason;
    ASSERT_TRUE(openNamedFile(file, decodeFileName(target), QIODevice::ReadOnly, &reason)) << reason.toStdString();
    EXPECT_EQ(file.readAll(), "old contents");
    // pathKind must classify a file, a folder and a missing entry correctly when the names carry
    // undecodable bytes.
    EXPECT_EQ(pathKind(decodeFileName(target)), PathKind::File);
    EXPECT_EQ(pathKind(decodeFileName(folder)), PathKind::Folder);
    EXPECT_EQ(pathKind(decodeFileName(folder + '/' + kLatinStem)), PathKind::Missing);
    QFile missing;
    EXPECT_FALSE(openNamedFile(missing, decodeFileName(folder + '/' + kLatinStem), QIODevice::ReadOnly, &reason));
    // The reason is the system's text for a missing file, passed through as is.
    EXPECT_EQ(reason, QStringLiteral("No such file or directory"));
}

} // namespace
