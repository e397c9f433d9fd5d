/*
 * Checks the save-filter helpers: saveFilterPosition finds an extension's filter index with or
 * without a dot and in any case (0 when no filter has it), and withSaveExtension appends the
 * chosen filter's extension only when the name has no known one.
 */
#include "image/ImageFileTypes.h"

#include <gtest/gtest.h>

TEST(ImageFileTypes, FilterPositionIgnoresCase)
{
    EXPECT_EQ(saveFilterPosition(".jpg"), 1);
    EXPECT_EQ(saveFilterPosition("JPEG"), 2);
    EXPECT_EQ(saveFilterPosition(".Bmp"), 8);
    EXPECT_EQ(saveFilterPosition(".webp"), 9);
    EXPECT_EQ(saveFilterPosition("AVIF"), 10);
    EXPECT_EQ(saveFilterPosition(".heic"), 0);
}

TEST(ImageFileTypes, SaveNameGetsTheFilterExtensionOnlyWhenItHasNoneOfTheEight)
{
    EXPECT_EQ(withSaveExtension("/t/photo", 3), "/t/photo.png");
    EXPECT_EQ(withSaveExtension("/t/photo.jpg", 3), "/t/photo.jpg"); // the typed extension decides
    EXPECT_EQ(withSaveExtension("/t/photo.JPG", 3), "/t/photo.JPG");
    // ".v2" is not a save extension, so the filter's ".jpg" goes after it.
    EXPECT_EQ(withSaveExtension("/t/photo.v2", 1), "/t/photo.v2.jpg");
    EXPECT_EQ(withSaveExtension("/t/my.photo", 8), "/t/my.photo.bmp");
}
