#include "image/io/ImageWriter.h"
#include "image/source/PictureSource.h"
#include "names/NativeNames.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include "support/RawFileNames.h"

extern char** environ;

namespace {

// vistrel-cli started with its arguments as bytes: QProcess would hand it Qt's lossy
// reading of such a name. Its messages go to the test's output.
int runCliWithBytes(const QList<QByteArray>& arguments)
{
    QList<QByteArray> all{QByteArrayLiteral(VISTREL_CLI)};
    all += arguments;
    std::vector<char*> argv;
    for (QByteArray& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A red corner shows which way a picture was turned.
QImage markedPicture()
{
    QImage image(7, 3, QImage::Format_RGB32);
    image.fill(0xFF336699);
    image.setPixel(6, 2, 0xFFFF0000);
    return image;
}

TEST(CliUndecodableNames, ConvertsAndRewritesUnderTheSameNames)
{
    RawNamedFolder folder;
    const QByteArray cyrillic = folder.filePath(kCyrillicStem + ".png");
    const QByteArray latin = folder.filePath(kLatinStem + ".tif");
    if (!writeRawNamedFile(cyrillic, {}))
        GTEST_SKIP() << "the file system refuses names that are not UTF-8";
    ASSERT_TRUE(WriteImageFile(markedPicture(), decodeFileName(cyrillic), 100));

    EXPECT_EQ(runCliWithBytes({"info", cyrillic}), 0);
    EXPECT_EQ(runCliWithBytes({"convert", cyrillic, latin}), 0);
    EXPECT_EQ(runCliWithBytes({"rotate", "left", latin, latin}), 0) << "in place, under the same name";
    EXPECT_EQ(rawFolderNames(folder.path()), QList<QByteArray>({kLatinStem + ".tif", kCyrillicStem + ".png"}));
    QImage rotated;
    ASSERT_TRUE(LoadBitmap(decodeFileName(latin), rotated));
    EXPECT_EQ(rotated.size(), QSize(3, 7));
    EXPECT_EQ(rotated.pixel(2, 0), 0xFFFF0000);

    // A missing name that differs only in its undecodable bytes is not taken for the other one.
    EXPECT_EQ(runCliWithBytes({"info", folder.filePath("\xd0\xf0\xe8\xe2\xe5\xf2.png")}), 1);
}

// A folder whose own name is not UTF-8: found, listed, and its pictures get thumbnails.
TEST(CliUndecodableNames, ThumbsOfAFolderNamedInCp1251)
{
    RawNamedFolder folder;
    const QByteArray inner = folder.filePath(kCyrillicStem);
    if (::mkdir(inner.constData(), 0755) != 0)
        GTEST_SKIP() << "the file system refuses names that are not UTF-8";
    const QByteArray picture = inner + '/' + kLatinStem + ".png";
    ASSERT_TRUE(WriteImageFile(markedPicture(), decodeFileName(picture), 100));
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    EXPECT_EQ(runCliWithBytes({"thumbs", inner}), 0);
    qunsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(QDir(cache.filePath("thumbnails/normal")).entryList(QDir::Files).size(), 1);
    ::unlink(picture.constData());
    ::rmdir(inner.constData());
}

} // namespace
