#include "image/Document.h"

#include <gtest/gtest.h>

namespace {

void fillDocument(Document& doc, int width, int height, QRgb fill)
{
    QImage raster(width, height, QImage::Format_RGB32);
    raster.fill(fill);
    doc.setRaster(raster);
    doc.ImageType = qitNew;
}

} // namespace

TEST(Document, BorderCoversTheOutermostPenWidthPixels)
{
    Document doc;
    fillDocument(doc, 40, 30, 0xFFFFFFFF);
    doc.ImageRatio = 1.0f; // pen width 5
    doc.DrawImage();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(doc.Visible.pixel(i, 15), 0xFF000000u) << i;
        EXPECT_EQ(doc.Visible.pixel(39 - i, 15), 0xFF000000u) << i;
        EXPECT_EQ(doc.Visible.pixel(20, i), 0xFF000000u) << i;
        EXPECT_EQ(doc.Visible.pixel(20, 29 - i), 0xFF000000u) << i;
    }
    EXPECT_EQ(doc.Visible.pixel(5, 15), 0xFFFFFFFFu);
    EXPECT_EQ(doc.Visible.pixel(34, 5), 0xFFFFFFFFu);
    EXPECT_EQ(doc.ShapeBuffer.pixel(0, 0), 0xFFFFFFFFu) << "the raster itself never changes";
}

TEST(Document, OutputHasNoBorderAndTheViewKeepsIt)
{
    Document doc;
    fillDocument(doc, 20, 20, 0xFF102030);
    doc.DrawImage();
    const QImage output = doc.outputComposition();
    EXPECT_EQ(output.pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(doc.Visible.pixel(0, 0), 0xFF000000u);
    EXPECT_TRUE(doc.IsBorder);
}
