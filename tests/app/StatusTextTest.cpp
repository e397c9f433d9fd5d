/*
 * Checks the status bar texts: file sizes in whole units, long paths shortened at the front, and
 * the image size line.
 */
#include "image/StatusText.h"

#include <gtest/gtest.h>

TEST(StatusText, FileSizeUnits)
{
    // Each unit begins at 1024 of the one below and the count is cut down, not rounded. So 1048575
    // bytes is 1023 Kb, and 5 Gb plus 7 bytes is still 5 Gb. A negative size gives an empty text.
    const std::pair<qint64, const char*> cases[] = {
        {-1, ""},
        {0, "0 b"},
        {1023, "1023 b"},
        {1024, "1 Kb"},
        {1048575, "1023 Kb"},
        {1048576, "1 Mb"},
        {1073741823, "1023 Mb"},
        {1073741824, "1 Gb"},
        {5LL * 1073741824 + 7, "5 Gb"},
    };
    for (const auto& [size, text] : cases)
        EXPECT_EQ(fileSizeText(size), QString(text)) << size;
}

TEST(StatusText, LongPathsKeepTheirTail)
{
    // The width counts characters, so a limit of 12 leaves "..." and the last 9 characters,
    // "res/c.jpg".
    const auto width = [](const QString& s) { return int(s.size()); };
    EXPECT_EQ(elidePathFront("/a/b/c.jpg", 10, width), "/a/b/c.jpg");
    EXPECT_EQ(elidePathFront("/home/user/pictures/c.jpg", 12, width), "...res/c.jpg");
    // A limit smaller than the ellipsis itself still gives "...".
    EXPECT_EQ(elidePathFront("/home/x.jpg", 2, width), "...");
}

TEST(StatusText, ImageSize)
{
    EXPECT_EQ(imageSizeText(640, 480), "Width: 640; Height: 480;");
}
