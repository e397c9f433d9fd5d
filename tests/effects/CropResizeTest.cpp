/*
 * Checks the crop frame shape, red-eye removal, rectangular and elliptical raster crops,
 * nearest-neighbour resize, and the shifting and scaling of shapes that go with crop and resize.
 * The elliptical crop is compared with ellipseCropTheLongWay, which whites each row outside a
 * painted ellipse mask and then flood-fills white from the corners. This runs over many sizes and
 * over pictures whose white touches the outside, joins it only inside, or stands alone.
 */
#include "EffectTestSupport.h"

#include "effects/CropOperations.h"
#include "effects/ResizeOperations.h"
#include "effects/TQCropShape.h"
#include "shapes/CanvasPrimitives.h"
#include "shapes/FloodFill.h"
#include "shapes/InitShapeProperties.h"
#include "shapes/TQShapeList.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QImage numbered(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 200));
    return image;
}

TEST(CropFrame, OpensFromTheInitialPropertiesAtTheRatio)
{
    const InitShapeProperties init;
    TQCropShape frame;
    frame.OpenForCrop(init, 1.0f);
    // At ratio 1, GetFrameRect grows the two points by QPointLen 5 on each side. cropRegion then
    // spans 75 to 234, which is 160 pixels each way.
    EXPECT_EQ(frame.QPoints, (QList<QPoint>{{80, 70}, {230, 220}}));
    EXPECT_EQ(frame.QPointLen, 5);
    EXPECT_EQ(frame.QPointWidth, 3);
    EXPECT_EQ(frame.GetFrameRect(), (EdgeRect{75, 65, 235, 225}));
    EXPECT_EQ(cropRegion(frame, QSize(300, 300)), QRect(75, 65, 160, 160));

    // At ratio 0.1 the points scale to a tenth, for example 80 becomes 8, while the handle
    // half-size does not fall below 3.
    frame.OpenForCrop(init, 0.1f);
    EXPECT_EQ(frame.QPointLen, 3) << "handles keep a half-size of at least 3";
    EXPECT_EQ(frame.QPointWidth, 1);
    EXPECT_EQ(frame.QPoints, (QList<QPoint>{{8, 7}, {23, 22}}));

    frame.OpenForRedEyes(init, 1.0f, QSize(60, 40));
    EXPECT_EQ(frame.QPoints, (QList<QPoint>{{10, 10}, {50, 30}}));
    // The frame rect grows the points by 5, giving 5 to 54 and 5 to 34 inclusive on the 60 x 40
    // picture.
    EXPECT_EQ(cropRegion(frame, QSize(60, 40)), QRect(QPoint(5, 5), QPoint(54, 34)));
}

TEST(CropFrame, RegionsClipToThePictureAndHandlesSwapRoles)
{
    TQCropShape frame;
    frame.OpenForCrop(InitShapeProperties(), 1.0f);
    // On 200 x 100 the right and bottom sides clip to 199 and 99. After the frame is moved 500
    // pixels to the left it no longer overlaps the picture, so the region is empty.
    EXPECT_EQ(cropRegion(frame, QSize(200, 100)), QRect(QPoint(75, 65), QPoint(199, 99)));
    frame.Move(-500, 0);
    EXPECT_TRUE(cropRegion(frame, QSize(200, 100)).isEmpty());

    frame.OpenForCrop(InitShapeProperties(), 1.0f);
    // CreateRect orders the corners, so QRect spans (40, 30) to (80, 70) after point 1 moves above
    // and left of point 0. SetEdge then moves point 0, which now holds the right side, to x 105,
    // while QRect keeps its left of 40 until it is rebuilt.
    frame.QPoints[1] = QPoint(40, 30); // dragged past point 0
    frame.CreateRect();
    EXPECT_EQ(frame.QRect, (EdgeRect{40, 30, 80, 70}));
    frame.SetEdge(TQCropShape::LeftEdge, 100);
    EXPECT_EQ(frame.QPoints[0].x(), 105);
    EXPECT_EQ(frame.QRect.Left, 40);
    // GetPoint gives the index of the handle at a position, or -1 when no handle is there.
    EXPECT_EQ(frame.GetPoint(40, 30), 1);
    EXPECT_EQ(frame.GetPoint(0, 0), -1);
}

TEST(RedEyes, OnlyStronglyRedPixelsLoseTheirRed)
{
    struct Case {
        QRgb before;
        QRgb after;
    };
    // Red exactly 2.2 times green (88 against 40) is kept, while 89 is cleared, so only a larger
    // ratio counts. All-zero black stays as it is.
    const Case cases[] = {
        {qRgb(200, 40, 40), qRgb(40, 40, 40)}, {qRgb(88, 40, 40), qRgb(88, 40, 40)}, // exactly 2.2 times
        {qRgb(89, 40, 40), qRgb(40, 40, 40)},  {qRgb(0, 0, 0), qRgb(0, 0, 0)},
        {qRgb(255, 0, 0), qRgb(0, 0, 0)},      {qRgb(255, 1, 0), qRgb(0, 1, 0)},
    };
    for (const Case& c : cases) {
        // Only the middle pixel of three is in the region, so pixel (0, 0) shows the region is
        // respected.
        QImage image(3, 1, QImage::Format_RGB32);
        image.fill(c.before);
        RemoveRedEyes(image, QRect(1, 0, 1, 1));
        EXPECT_EQ(image.pixel(1, 0), c.after) << std::hex << c.before;
        EXPECT_EQ(image.pixel(0, 0), c.before) << "outside the region";
    }
}

TEST(Crop, CopiesTheRegionAndMovesTheShapesWithIt)
{
    const QImage picture = numbered(300, 300);
    const QImage cropped = CropRaster(picture, QRect(75, 65, 160, 160), false, 0);
    ASSERT_EQ(cropped.size(), QSize(160, 160));
    EXPECT_EQ(cropped.pixel(0, 0), picture.pixel(75, 65));
    // (234, 224) is (75 + 159, 65 + 159), the last pixel of the region.
    EXPECT_EQ(cropped.pixel(159, 159), picture.pixel(234, 224));

    TQShapeList shapes;
    shapes.CreateQShape(0, 0, qsRectangle, 1.0f);
    shapes.at(0).QPoints = {{100, 100}, {150, 120}};
    shapes.at(0).CreateRect();
    shapes.CreateQShape(0, 0, qsLine, 1.0f);
    shapes.at(1).QIsCenter = false;
    shapes.at(1).QCenter = QPoint(300, 200);
    // Moving the shapes subtracts the crop origin. Point (100, 100) becomes (25, 35), and the
    // rectangle's centre moves from (125, 110) to (50, 45). The line's set centre (300, 200) is
    // shifted too.
    moveShapesForCrop(shapes, QPoint(75, 65));
    EXPECT_EQ(shapes.at(0).QPoints[0], QPoint(25, 35));
    EXPECT_EQ(shapes.at(0).QCenter, QPoint(50, 45));
    EXPECT_EQ(shapes.at(1).QCenter, QPoint(225, 135)) << "a set centre stays on its content";
}

TEST(Crop, EllipseWhitesTheOutsideAndFillsItFromTheCorners)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    picture.setPixel(20, 15, qRgb(255, 255, 255));
    const QImage cropped = CropRaster(picture, picture.rect(), true, 0x00FF00);
    for (QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 29), QPoint(39, 29)})
        EXPECT_EQ(cropped.pixel(corner), qRgb(0, 255, 0));
    EXPECT_EQ(cropped.pixel(20, 2), qRgb(10, 20, 30)) << "inside the ellipse";
    // The white centre pixel is not joined to the white outside, so the corner fill does not reach
    // it.
    EXPECT_EQ(cropped.pixel(20, 15), qRgb(255, 255, 255)) << "white not touching the outside";

    const QImage white = CropRaster(picture, picture.rect(), true, 0xFFFFFF);
    EXPECT_EQ(white.pixel(0, 0), qRgb(255, 255, 255));
}

// The elliptic crop done the long way: the outside whited row by row through the painted
// ellipse, then flood-filled from every corner that is white.
QImage ellipseCropTheLongWay(const QImage& picture, QRgb fill)
{
    // The mask starts all 255, and the ellipse is painted in 0, so a 0 marks a pixel inside.
    QImage mask(picture.size(), QImage::Format_Grayscale8);
    mask.fill(0xFF);
    {
        QPainter painter(&mask);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        drawBoxEllipse(painter, EdgeRect{0, 0, picture.width(), picture.height()});
    }
    QImage result = picture.copy();
    const int w = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* m = mask.constScanLine(y);
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        // left is the first ellipse pixel and right is one past the last. A row with no ellipse
        // pixel gives left = w, so the first fill whites the whole row and std::max keeps the
        // second fill empty.
        const int left = int(std::find(m, m + w, 0) - m);
        int right = w;
        while (right > left && m[right - 1] != 0)
            --right;
        std::fill(row, row + left, qRgb(255, 255, 255));
        std::fill(row + std::max(left, right), row + w, qRgb(255, 255, 255));
    }
    // Filling white with white would change nothing, so the flood fill is skipped.
    if (fill == qRgb(255, 255, 255))
        return result;
    const int h = picture.height();
    // The flood fill starts only from corners that are white, and it can spread into inside white
    // that is joined to the outside white.
    for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        if (result.pixel(corner) == qRgb(255, 255, 255))
            floodFillSurface(result, corner, QBrush(QColor(fill)));
    return result;
}

// White lines from the top edge down to a white bar, and a white blob in the middle: white that
// touches the outside, white joined to it only inside, and white on its own.
QImage withWhiteReachingInside(int width, int height)
{
    QImage picture = randomImage(width, height, 61);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The lines run down every sixth column from the top edge to mid-height, the bar spans
            // the middle half of the mid-height row, and the blob is a 3 x 3 square centred at (w
            // / 2, 3h / 4).
            const bool line = x % 6 == 2 && y <= height / 2;
            const bool bar = y == height / 2 && x > width / 4 && x < width * 3 / 4;
            const bool blob = std::abs(x - width / 2) < 2 && std::abs(y - height * 3 / 4) < 2;
            if (line || bar || blob)
                picture.setPixel(x, y, qRgb(255, 255, 255));
        }
    return picture;
}

TEST(Crop, EllipseGivesThePixelsOfWhitingAndFillingFromTheCorners)
{
    const QSize sizes[] = {{1, 1}, {2, 2}, {3, 1}, {1, 5}, {7, 3}, {40, 30}, {64, 9}, {9, 64}, {101, 77}};
    for (QSize size : sizes) {
        QImage allWhite(size, QImage::Format_RGB32);
        allWhite.fill(qRgb(255, 255, 255));
        const QImage pictures[] = {randomImage(size.width(), size.height(), 60),
                                   withWhiteReachingInside(size.width(), size.height()), allWhite};
        for (const QImage& picture : pictures)
            for (TColor fill : {TColor(0x00FF00), TColor(0xFFFFFF), TColor(0x000000)}) {
                const QImage cropped = CropRaster(picture, picture.rect(), true, fill);
                EXPECT_TRUE(sameImage(cropped, ellipseCropTheLongWay(picture, toQColor(fill).rgb())))
                    << size.width() << "x" << size.height() << " fill " << std::hex << fill;
            }
    }
    const QImage large = withWhiteReachingInside(120, 90);
    // Cropping a region elliptically must equal copying the region first and then cropping the
    // whole copy the long way.
    const QRect region(13, 7, 80, 60);
    EXPECT_TRUE(sameImage(CropRaster(large, region, true, 0x00FF00),
                          ellipseCropTheLongWay(large.copy(region), qRgb(0, 255, 0))))
        << "a region inside the picture";
}

TEST(Resize, NearestNeighbourAndShapePointsRoundedToEven)
{
    QImage two(2, 1, QImage::Format_RGB32);
    two.setPixel(0, 0, qRgb(1, 2, 3));
    two.setPixel(1, 0, qRgb(4, 5, 6));
    // Going from 2 to 4 wide, pixel 1 takes source 0 and pixel 2 takes source 1.
    const QImage four = ResizeRaster(two, QSize(4, 0));
    ASSERT_EQ(four.size(), QSize(4, 1)) << "0 or less becomes 1";
    EXPECT_EQ(four.pixel(1, 0), qRgb(1, 2, 3));
    EXPECT_EQ(four.pixel(2, 0), qRgb(4, 5, 6));

    TQShapeList shapes;
    shapes.CreateQShape(0, 0, qsLine, 1.0f);
    shapes.at(0).QPoints = {{101, 51}, {200, 100}};
    shapes.at(0).QIsCenter = false;
    shapes.at(0).QCenter = QPoint(301, 201);
    // Both factors are 0.5, so (101, 51) gives (50.5, 25.5), which rounds half to even as (50,
    // 26). The centre (301, 201) gives (150.5, 100.5), which rounds to (150, 100).
    scaleShapesForResize(shapes, 400.0f / 800.0f, 300.0f / 600.0f);
    EXPECT_EQ(shapes.at(0).QPoints[0], QPoint(50, 26));
    EXPECT_EQ(shapes.at(0).QCenter, QPoint(150, 100));
}

TEST(Resize, ProportionalFieldsSettle)
{
    EXPECT_EQ(proportionalSide(400, 800, 600), 300);
    // 3 x 1, width typed 5: the height becomes 2, which sets the width to 6, which keeps 2.
    int width = 5;
    int height = proportionalSide(width, 3, 1);
    width = proportionalSide(height, 1, 3);
    height = proportionalSide(width, 3, 1);
    EXPECT_EQ(width, 6);
    EXPECT_EQ(height, 2);
}

} // namespace
