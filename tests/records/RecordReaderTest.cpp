/*
 * Checks that RecordReader hands a fixed-length record to a callback as a bounded QIODevice, from
 * a byte array and from a file alike. After the callback the reader stands just past the record,
 * however much of it the callback read. Further tests cover a record the callback rejects, a
 * length that is negative or longer than what is left, and an openFile that fails and empties the
 * reader.
 */
#include "records/RecordReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An int32 7, a five-byte record "ABCDE", an int32 9.
const QByteArray kBytes = QByteArray::fromHex("07000000") + "ABCDE" + QByteArray::fromHex("09000000");

// Reads the int32 7, the five-byte record and the int32 9. The record device must report size 5
// and yield only "ABCDE" when asked for 100 bytes, and seeking to 6 or reading there must fail.
void expectRecordThenTail(RecordReader& reader)
{
    qint32 first = 0;
    ASSERT_TRUE(reader.readInt32(first));
    EXPECT_EQ(first, 7);
    QByteArray seen;
    bool pastEndRefused = false;
    ASSERT_TRUE(reader.readThrough(5, [&](QIODevice& record) {
        EXPECT_EQ(record.size(), 5);
        seen = record.read(100);
        pastEndRefused = !record.seek(6) || record.read(1).isEmpty();
        return true;
    }));
    EXPECT_EQ(seen, "ABCDE");
    EXPECT_TRUE(pastEndRefused);
    qint32 last = 0;
    ASSERT_TRUE(reader.readInt32(last));
    EXPECT_EQ(last, 9);
    EXPECT_EQ(reader.bytesLeft(), 0);
}

TEST(RecordReaderTest, ARecordIsHandedOverAloneFromMemoryAndFromAFile)
{
    RecordReader inMemory(kBytes);
    expectRecordThenTail(inMemory);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kBytes);
    file.close();
    RecordReader fromFile;
    ASSERT_TRUE(fromFile.openFile(path));
    expectRecordThenTail(fromFile);
}

TEST(RecordReaderTest, TheReaderStandsAfterARecordHowEverLittleOfItWasRead)
{
    // mid(4) drops the leading int32, so the reader starts at "ABCDE" with 9 bytes left.
    RecordReader reader(kBytes.mid(4));
    ASSERT_TRUE(reader.readThrough(5, [](QIODevice& record) { return record.read(2) == "AB"; }));
    qint32 last = 0;
    ASSERT_TRUE(reader.readInt32(last));
    EXPECT_EQ(last, 9);

    // A record the consumer rejects is still passed over, and the failure is reported.
    RecordReader rejecting(kBytes.mid(4));
    EXPECT_FALSE(rejecting.readThrough(5, [](QIODevice&) { return false; }));
    // The 4 bytes left are the trailing int32, so the five record bytes were skipped even though
    // the callback returned false.
    EXPECT_EQ(rejecting.bytesLeft(), 4);
}

TEST(RecordReaderTest, ARecordLongerThanWhatIsLeftIsRefusedUntouched)
{
    RecordReader reader(kBytes.mid(4));
    bool called = false;
    EXPECT_FALSE(reader.readThrough(10, [&](QIODevice&) { return called = true; }));
    EXPECT_FALSE(reader.readThrough(-1, [&](QIODevice&) { return called = true; }));
    EXPECT_FALSE(called);
    // Neither refused call consumed anything: the record and the int32 are still there, 9 bytes in
    // all.
    EXPECT_EQ(reader.bytesLeft(), 9);
}

TEST(RecordReaderTest, AFileThatCannotBeOpenedLeavesNothingToRead)
{
    // The failed openFile also discards the bytes this reader was built with, so nothing is left
    // to read.
    RecordReader reader(kBytes);
    EXPECT_FALSE(reader.openFile(QStringLiteral("/nonexistent/record.bin")));
    EXPECT_EQ(reader.bytesLeft(), 0);
    qint32 value = 0;
    EXPECT_FALSE(reader.readInt32(value));
}

} // namespace
