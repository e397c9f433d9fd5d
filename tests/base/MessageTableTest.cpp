#include "base/MessageTable.h"

#include <gtest/gtest.h>

TEST(MessageTable, EntriesKeepTheirPlacesAndExactTexts)
{
    EXPECT_EQ(msg(Msg::BezierHintLeftClick), "Left click on the image to create the ");
    EXPECT_EQ(msg(Msg::AdminHint), "\rTry to run the program as administrator.");
    EXPECT_EQ(msg(Msg::InvalidFileFormat), "Invalid file format!");
    EXPECT_EQ(msg(Msg::FileQuote) + "a.jpg" + msg(Msg::AlreadyExistsOverwrite),
              "File \"a.jpg\" already exists! Overwrite it?");
    EXPECT_EQ(msg(Msg::SaveSlidesQuestion), "Save slides to file?");
    EXPECT_EQ(static_cast<int>(Msg::SaveSlidesQuestion), MessageCount);
}

TEST(MessageTable, ShapeNamesFollowTheKindOrder)
{
    EXPECT_EQ(shapeTypeName(0), "Pencil");
    EXPECT_EQ(shapeTypeName(3), "Bezier");
    EXPECT_EQ(shapeTypeName(11), "Picture");
}
