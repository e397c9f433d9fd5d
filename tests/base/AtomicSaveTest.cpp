#include "base/AtomicSave.h"
#include "base/WritebackSaveFile.h"
#include "image/io/ImageWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/FileBytes.h"

#include "support/FileSizeLimit.h"

namespace {

TEST(AtomicSave, AFailedDiskWriteLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("old.bin");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous contents");
    old.close();

    EXPECT_FALSE(underFileSizeLimit(1024, [&] { return saveFileContents(target, QByteArray(64 * 1024, 'x')); }));
    EXPECT_EQ(readFileBytes(target), "previous contents");

    QImage big(200, 200, QImage::Format_RGB32);
    big.fill(0xFF123456);
    const QString picture = dir.filePath("old.bmp");
    QFile::copy(target, picture);
    EXPECT_FALSE(underFileSizeLimit(1024, [&] { return WriteImageFile(big, picture, 100); }));
    EXPECT_EQ(readFileBytes(picture), "previous contents");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary left behind";
}

} // namespace

TEST(AtomicSave, AFileHandedToTheDiskAsItIsWrittenKeepsEveryByte)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("big.bin");
    QByteArray contents(20 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < contents.size(); ++i)
        contents[i] = char(i * 7 / 5);
    WritebackSaveFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (qsizetype at = 0; at < contents.size(); at += 300000)
        ASSERT_GT(file.write(contents.mid(at, 300000)), 0);
    ASSERT_TRUE(commitSaveFile(file));
    EXPECT_TRUE(readFileBytes(target) == contents);
}
