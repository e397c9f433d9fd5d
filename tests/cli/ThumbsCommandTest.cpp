/*
 * Runs the thumbs command on a folder of pictures with XDG_CACHE_HOME pointed into a temporary
 * folder, then counts what landed in the thumbnail cache. It also checks that a missing folder and
 * bad sizes are refused with exit code 2.
 */
#include "cli/CliRunner.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

CliResult runWithCache(const QStringList& args, const QString& cache)
{
    QProcess process;
    // Copies the current environment and overrides only the cache location, so the user's own
    // thumbnail cache is untouched.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CACHE_HOME", cache);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VISTREL_CLI), args);
    if (!process.waitForFinished(60000))
        return {-1, {}, {}};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(ThumbsCommand, FillsTheCacheAndRecordsUnreadablePictures)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("pics"));
    for (const char* name : {"a.jpg", "b.png"}) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(0xFF336699);
        ASSERT_TRUE(image.save(dir.filePath(QString("pics/") + name)));
    }
    QFile broken(dir.filePath("pics/c.gif"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Only a GIF header with no image data, so the file cannot be decoded.
    broken.write("GIF89a");
    broken.close();

    const CliResult result = runWithCache({"thumbs", dir.filePath("pics"), "--size", "200"}, dir.filePath("cache"));
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.startsWith("3 pictures, 1 unreadable")) << result.out.toStdString();
    // A requested size of 200 puts the thumbnails under large; the broken picture gets none and is
    // recorded in the single subfolder under fail.
    EXPECT_EQ(QDir(dir.filePath("cache/thumbnails/large")).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(QDir(dir.filePath("cache/thumbnails/fail")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

TEST(ThumbsCommand, RefusesAMissingFolderAndBadSizes)
{
    QTemporaryDir dir;
    EXPECT_EQ(runWithCache({"thumbs", dir.filePath("nothing")}, dir.filePath("cache")).exitCode, 2);
    // 5000 is out of range, and a --size with no number after it is missing its value.
    EXPECT_EQ(runWithCache({"thumbs", dir.path(), "--size", "5000"}, dir.filePath("cache")).exitCode, 2);
    EXPECT_EQ(runWithCache({"thumbs", dir.path(), "--size"}, dir.filePath("cache")).exitCode, 2);
}

} // namespace
