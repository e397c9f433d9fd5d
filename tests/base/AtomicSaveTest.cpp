#include "base/AtomicSave.h"
#include "image/io/ImageWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/FileSizeLimit.h"

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AtomicSave, AFailedDiskWriteLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("old.bin");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous contents");
    old.close();

    EXPECT_FALSE(underFileSizeLimit(1024, [&] { return saveFileContents(target, QByteArray(64 * 1024, 'x')); }));
    EXPECT_EQ(readAll(target), "previous contents");

    QImage big(200, 200, QImage::Format_RGB32);
    big.fill(0xFF123456);
    const QString picture = dir.filePath("old.bmp");
    QFile::copy(target, picture);
    EXPECT_FALSE(underFileSizeLimit(1024, [&] { return WriteImageFile(big, picture, 100); }));
    EXPECT_EQ(readAll(picture), "previous contents");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary left behind";
}

} // namespace
