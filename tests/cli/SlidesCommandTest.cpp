/*
 * Runs the slides command on slide lists made by encodeSlideLines, whose first line is a folder
 * and whose other lines are picture names, over a folder of empty picture files. It checks the
 * exact JSON printed for a good list, and the message and exit code printed for bad ones.
 */
#include "cli/CliRunner.h"
#include "slides/SlideListFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SlidesCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pictures = dir.filePath("pics");
        QDir().mkpath(pictures);
        // The files are left empty, since the tests need only the names to exist, one of them
        // non-ASCII.
        for (const QString& name : {QString("b.jpg"), QString("a.jpg"), QStringLiteral("\u00e9.png")}) {
            QFile file(pictures + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
    QString pictures;
};

TEST_F(SlidesCommandTest, PrintsTheFolderAndOneLinePerEntryInOrder)
{
    // gone.jpg has no file and is left out of the output, while the other entries keep the list's
    // order rather than being sorted.
    const QString list =
        write("list.sld", encodeSlideLines({pictures, "b.jpg", "gone.jpg", QStringLiteral("\u00e9.png"), "a.jpg"}));
    const CliResult result = runCli({"slides", list});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The folder key follows entries because the printed object's keys come out in alphabetical
    // order.
    const QString expected = "{\n    \"entries\": [\n        \"b.jpg\",\n        \"\u00e9.png\",\n        \"a.jpg\"\n"
                             "    ],\n    \"folder\": \""
        + pictures + "\"\n}\n";
    EXPECT_EQ(result.out, expected);
}

TEST_F(SlidesCommandTest, BadListsExitWithTheMessage)
{
    // A folder alone, a folder that does not exist, and a list whose only picture is missing each
    // give their own message.
    const std::pair<QByteArray, std::string> cases[] = {
        {encodeSlideLines({pictures}), "Invalid file format!"},
        {encodeSlideLines({pictures + "/nowhere", "a.jpg"}), "Folder does not exist!"},
        {encodeSlideLines({pictures, "gone.jpg"}), "Image files do not exist!"},
    };
    for (const auto& [bytes, message] : cases) {
        const CliResult result = runCli({"slides", write("bad.sld", bytes)});
        EXPECT_EQ(result.exitCode, 1) << message;
        EXPECT_EQ(result.lastErrorLine(), message);
        EXPECT_TRUE(result.out.isEmpty());
    }
    EXPECT_EQ(runCli({"slides", dir.filePath("missing.sld")}).lastErrorLine(),
              "Invalid file format! (" + missingFileReason().toStdString() + ")");
    EXPECT_EQ(runCli({"slides"}).exitCode, 2);
}

} // namespace
