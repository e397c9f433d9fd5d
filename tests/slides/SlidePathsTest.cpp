/*
 * Checks slideFilePath: a plain file name is joined to the folder with the platform separator, and
 * any other entry gives an empty string.
 */
#include "slides/SlidePaths.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(SlidePaths, JoinsFolderAndPlainNameWithThePlatformSeparator)
{
    EXPECT_EQ(slideFilePath("/pics", "a b.jpg"), QString("/pics") + QDir::separator() + "a b.jpg");
    EXPECT_EQ(slideFilePath("/pics", "..jpg"), QString("/pics") + QDir::separator() + "..jpg");
}

TEST(SlidePaths, AnEntryThatIsNotAPlainNameGivesNoPath)
{
    // Backslash forms are refused as well as slash forms, so a name written for either separator
    // cannot reach outside the folder.
    for (const char* entry : {"", ".", "..", "../secret.jpg", "sub/a.jpg", "/etc/passwd", "..\\a.jpg", "a\\b.jpg"})
        EXPECT_TRUE(slideFilePath("/pics", entry).isEmpty()) << entry;
}

} // namespace
