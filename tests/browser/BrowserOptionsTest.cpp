/*
 * These tests check that ThumbnailOptions and FolderTreeOptions write a record that reads back to
 * the same bytes, and that every truncated prefix of that record is refused. They also check that
 * reading rebuilds the thumbnail file patterns and rejects a width out of range.
 */
#include "browser/FolderTreeOptions.h"
#include "browser/ThumbnailOptions.h"
#include "records/RecordReader.h"
#include "records/RecordWriter.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include "support/RecordBytes.h"

namespace {

template <typename State>
void expectRoundTrip(const State& changed)
{
    const QByteArray bytes = bytesOf(changed);
    State read;
    RecordReader reader(bytes);
    ASSERT_TRUE(read.read(reader));
    EXPECT_EQ(reader.bytesLeft(), 0);
    EXPECT_EQ(bytesOf(read), bytes);
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        State truncated;
        RecordReader shortReader(bytes.left(length));
        EXPECT_FALSE(truncated.read(shortReader)) << length;
    }
}

TEST(BrowserOptions, ReadBackWhatTheyWroteAndRefuseTruncatedRecords)
{
    ThumbnailOptions thumbs;
    thumbs.TitlePlacement = ThumbnailOptions::Up;
    thumbs.MaxWidth = 150;
    thumbs.SelectedBackColor = 0x123456;
    thumbs.ExtArr[3] = false;
    expectRoundTrip(thumbs);
    // The expected size adds up to 1 + 1 + 4 + 4 + 20 + 8 = 38 bytes.
    EXPECT_EQ(bytesOf(thumbs).size(), 1 + 1 + 4 + 4 + 5 * 4 + 8);

    FolderTreeOptions tree;
    tree.Indent = 40;
    tree.ShowLines = false;
    tree.Font.Name = "Liberation Sans";
    expectRoundTrip(tree);
}

TEST(BrowserOptions, ReadingRebuildsTheFilterAndRefusesOutOfRangeSizes)
{
    ThumbnailOptions thumbs;
    thumbs.ExtArr = {true, false, false, false, false, false, false, true};
    ThumbnailOptions read;
    RecordReader reader(bytesOf(thumbs));
    ASSERT_TRUE(read.read(reader));
    // Reading rebuilds the pattern list rather than storing it. With these flags the first eight
    // patterns are the listed ones, and the raw camera extensions appear later in the list.
    const QStringList patterns = read.patterns();
    EXPECT_EQ(patterns.mid(0, 8),
              QStringList({"*.jpg", "*.bmp", "*.webp", "*.avif", "*.avifs", "*.heic", "*.heif", "*.jxl"}));
    for (const char* raw : {"*.cr2", "*.cr3", "*.nef", "*.arw", "*.raf", "*.orf", "*.rw2", "*.pef", "*.dng"})
        EXPECT_TRUE(patterns.contains(QLatin1String(raw))) << raw;

    // 150 was accepted above, while 601 must make the whole read fail.
    thumbs.MaxWidth = 601;
    RecordReader tooWide(bytesOf(thumbs));
    EXPECT_FALSE(ThumbnailOptions().read(tooWide));
}

} // namespace
