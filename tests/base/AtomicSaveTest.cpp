/*
 * Tests that a save which fails or is stopped leaves the file it would replace as it was and
 * leaves no other file beside it. This is checked for raw byte contents and for the image writers,
 * and the failing saves must report the system's error text. Failures come from a file size limit
 * (underFileSizeLimit), from a cancelled token held in a SaveStopScope, or from a 64 KB tmpfs that
 * can only be mounted as root. The last test writes a large file through WritebackSaveFile in
 * pieces and checks that every byte arrives.
 */
#include "save/AtomicSave.h"
#include "cancel/CancelToken.h"
#include "image/io/ImageWriter.h"
#include "image/pcx/TPCXImage.h"
#include "save/SaveStopScope.h"
#include "save/WritebackSaveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <functional>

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

    // 64 KB of contents against a 1024-byte limit, so the write must fail partway.
    EXPECT_FALSE(underFileSizeLimit(1024, [&] { return saveFileContents(target, QByteArray(64 * 1024, 'x')); }));
    EXPECT_EQ(readFileBytes(target), "previous contents");

    QImage big(200, 200, QImage::Format_RGB32);
    big.fill(0xFF123456);
    const QString picture = dir.filePath("old.bmp");
    QFile::copy(target, picture);
    // A 200×200 picture is far over the 1024-byte limit.
    EXPECT_FALSE(underFileSizeLimit(1024, [&] { return WriteImageFile(big, picture, 100); }));
    EXPECT_EQ(readFileBytes(picture), "previous contents");
    // Only old.bin and old.bmp, so neither failed save left a file of its own.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary left behind";
}

// Streamed formats and formats encoded in memory first: a stopped save writes nothing over the
// old file and leaves no temporary beside it; once its scope ends, saves on the thread go through.
TEST(AtomicSave, AStoppedSaveLeavesTheOldFileAndNoTemporary)
{
    QTemporaryDir dir;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(0xFF2040A0);
    // Covers image formats and raw contents.
    for (const char* name : {"old.bmp", "old.png", "old.tif", "old.pcx", "old.jpg", "old.bin"}) {
        SCOPED_TRACE(name);
        const QString target = dir.filePath(QLatin1String(name));
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous contents");
        old.close();
        const bool contents = target.endsWith(QLatin1String(".bin"));
        const auto save = [&] {
            return contents ? saveFileContents(target, QByteArray(64 * 1024, 'x'))
                            : WriteImageFile(picture, target, 90);
        };
        {
            CancelToken token;
            token.cancel();
            const SaveStopScope stop(token);
            EXPECT_FALSE(save());
        }
        EXPECT_EQ(readFileBytes(target), "previous contents");
        // QDir::Hidden also lists dot-named files, so a hidden temporary would show up here.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QLatin1String(name)});
        EXPECT_TRUE(save());
        EXPECT_NE(readFileBytes(target), "previous contents");
        // Removed so the next name's check finds only its own file.
        QFile::remove(target);
    }
}

// A file system of 64 KB stands for a full disk. Mounting it needs root; elsewhere the cases that
// need it are skipped.
class SmallDisk {
public:
    SmallDisk()
    {
        // Mounted only when running as root, and only if the mount succeeds. Otherwise mounted()
        // is false and the full-disk test skips.
        m_mounted =
            geteuid() == 0 && mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

using Save = std::function<bool(const QString& path, QString& reason)>;

struct SaveCase {
    const char* name;
    const char* extension;
    Save save;
};

// Each far larger than 64 KB, so neither the size limit nor the small disk can take it.
std::vector<SaveCase> bigSaves()
{
    // Filled with a linear congruential sequence so the pixels are noise and compressed formats
    // stay far above the limits.
    static const QImage noisy = [] {
        QImage image(400, 300, QImage::Format_RGB32);
        quint32 state = 1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                // Bits 8 to 31 of the state become the RGB value, with the alpha fully opaque.
                image.setPixel(x, y, 0xFF000000u | state >> 8);
            }
        }
        return image;
    }();
    const auto picture = [](const QString& path, QString& reason) {
        return WriteImageFile(noisy, path, 100, {}, &reason);
    };
    return {
        {"contents", "bin",
         [](const QString& path, QString& reason) {
             return saveFileContents(path, QByteArray(256 * 1024, 'x'), reason);
         }},
        {"BMP", "bmp", picture},
        {"PNG", "png", picture},
        {"TIFF", "tif", picture},
        {"PCX", "pcx", picture},
        {"PCX codec", "pcx",
         [](const QString& path, QString& reason) {
             TPCXImage pcx;
             pcx.assign(noisy);
             return pcx.saveToFile(path, &reason);
         }},
    };
}

} // namespace

TEST(AtomicSave, ASaveOverTheFileSizeLimitFailsWithTheSystemsReason)
{
    QTemporaryDir dir;
    for (const SaveCase& c : bigSaves()) {
        SCOPED_TRACE(c.name);
        const QString target = dir.filePath(QStringLiteral("old.") + QLatin1String(c.extension));
        ASSERT_TRUE(writeFileBytes(target, "previous contents"));
        QString reason;
        // A 16 KB limit, well under each save.
        EXPECT_FALSE(underFileSizeLimit(16 * 1024, [&] { return c.save(target, reason); }));
        // The system's text for a write past the file size limit.
        EXPECT_EQ(reason, "File too large");
        EXPECT_EQ(readFileBytes(target), "previous contents");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary left behind";
        QFile::remove(target);
    }
}

TEST(AtomicSave, ASaveOntoAFullDiskFailsWithTheSystemsReason)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    for (const SaveCase& c : bigSaves()) {
        SCOPED_TRACE(c.name);
        const QString target = disk.filePath(QStringLiteral("old.") + QLatin1String(c.extension));
        ASSERT_TRUE(writeFileBytes(target, "previous contents"));
        QString reason;
        EXPECT_FALSE(c.save(target, reason));
        // The system's text for a write to a full device.
        EXPECT_EQ(reason, "No space left on device");
        EXPECT_EQ(readFileBytes(target), "previous contents");
        QFile::remove(target);
    }
}

TEST(AtomicSave, AFileHandedToTheDiskAsItIsWrittenKeepsEveryByte)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("big.bin");
    // 20 MiB written in 300000-byte pieces, so the last piece is shorter. The byte pattern i × 7 /
    // 5, cut to a char, changes along the file, so a lost or moved piece would show.
    QByteArray contents(20 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < contents.size(); ++i)
        contents[i] = char(i * 7 / 5);
    WritebackSaveFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (qsizetype at = 0; at < contents.size(); at += 300000)
        ASSERT_GT(file.write(contents.mid(at, 300000)), 0);
    // The target gets the contents only through commitSaveFile.
    ASSERT_TRUE(commitSaveFile(file));
    EXPECT_TRUE(readFileBytes(target) == contents);
}
