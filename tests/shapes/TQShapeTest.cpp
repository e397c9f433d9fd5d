/*
 * Tests single shapes: how a new rectangle scales its corners, pen and handle sizes by the image
 * ratio; the default points of every kind; half-open hit tests for the frame, point handles and
 * rotation box; moving with a fixed or computed centre; saturation at extreme coordinates; clones
 * that share no data with their source; the number of Bezier points drawn; fitting a picture into
 * its box; and font size against pixel height.
 */
#include "shapes/InitShapeProperties.h"
#include "shapes/ShapeFactory.h"
#include "shapes/TQArc.h"
#include "shapes/TQBezier.h"
#include "shapes/TQFill.h"
#include "shapes/TQPicture.h"
#include "shapes/TQRectangle.h"
#include "shapes/TQText.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace {

// Expected values for a rectangle made at one image ratio: both corners, pen width, handle
// distance, handle width and handle label height.
struct ScalingCase {
    float ratio;
    QPoint corner0, corner1;
    int penWidth, pointLen, pointWidth, labelHeight;
};

// Lets gtest print a case by its ratio in failure messages.
void PrintTo(const ScalingCase& c, std::ostream* os)
{
    *os << "ImageRatio " << c.ratio;
}

class ScalingTest : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(ScalingTest, NewRectangleScalesPointsAndSizes)
{
    const ScalingCase& c = GetParam();
    const TQRectangle r(InitShapeProperties(), c.ratio);
    EXPECT_EQ(r.QPoints, (TPointArr{c.corner0, c.corner1}));
    EXPECT_EQ(r.QRect, EdgeRect::fromCorners(c.corner0, c.corner1));
    EXPECT_EQ(r.QPen.Width, c.penWidth);
    EXPECT_EQ(r.QPointLen, c.pointLen);
    EXPECT_EQ(r.QPointWidth, c.pointWidth);
    EXPECT_EQ(r.QHandleFont.Height, c.labelHeight);
    EXPECT_TRUE(r.QFocused);
    EXPECT_EQ(r.ShapeType(), qsRectangle);
}

// Corners scale with the ratio: (80, 70) becomes (160, 140) at 2.0 and (40, 35) at 0.5.
INSTANTIATE_TEST_SUITE_P(Ratios, ScalingTest,
                         ::testing::Values(ScalingCase{1.0f, {80, 70}, {230, 220}, 3, 5, 3, -19},
                                           ScalingCase{2.0f, {160, 140}, {460, 440}, 6, 10, 6, -38},
                                           // 2.5 rounds to 2 and is raised to 3; 1.5 rounds to 2.
                                           ScalingCase{0.5f, {40, 35}, {115, 110}, 2, 3, 2, -19},
                                           ScalingCase{3.0f, {240, 210}, {690, 660}, 9, 15, 9, -57}),
                         [](const ::testing::TestParamInfo<ScalingCase>& info) {
                             // Parameter names must be alphanumeric, so the ratio is written in
                             // tenths: 0.5 gives Tenths5 and 2.0 gives Tenths20.
                             return "Tenths" + std::to_string(static_cast<int>(info.param.ratio * 10));
                         });

TEST(TQShapeTest, EveryKindHasItsDefaultPoints)
{
    const InitShapeProperties init;
    struct Case {
        TQShapeType kind;
        qsizetype points;
    };
    const Case cases[] = {{qsPencil, 0}, {qsLine, 2}, {qsArc, 4},     {qsBezier, 0}, {qsRectangle, 2}, {qsEllipse, 2},
                          {qsChord, 4},  {qsPie, 4},  {qsPolygon, 0}, {qsFill, 0},   {qsText, 2},      {qsPicture, 2}};
    for (const Case& c : cases) {
        const auto shape = createShape(c.kind, init, 1.0f);
        // Kinds with no default points start empty; every kind must still be creatable.
        ASSERT_TRUE(shape) << int(c.kind);
        EXPECT_EQ(shape->ShapeType(), c.kind);
        EXPECT_EQ(shape->QPoints.size(), c.points) << int(c.kind);
    }
    // Kind 12 lies past the last kind, and no shape is made for it.
    EXPECT_FALSE(createShape(12, init, 1.0f));
    const TQArc arc(init, 1.0f);
    EXPECT_EQ(arc.QPoints, (TPointArr{{80, 70}, {230, 220}, {80, 140}, {250, 140}}));
    // The arc's box takes in its extra points: Right is 250, from (250, 140), not 230.
    EXPECT_EQ(arc.QRect, (EdgeRect{80, 70, 250, 220}));
    // The centre is the middle of that box: ((80 + 250) / 2, (70 + 220) / 2).
    EXPECT_EQ(arc.QCenter, QPoint(165, 145));
}

TEST(TQShapeTest, NewTextStartsAtItsCornerWithAquaBrushAndTheInitialLines)
{
    InitShapeProperties init;
    init.InitIsTexture = true;
    init.InitBrushStyle = bsCross;
    init.InitFont.Height = -30;
    const TQText text(init, 1.0f);
    EXPECT_EQ(text.QPoints, (TPointArr{{80, 70}, {80, 70}}));
    EXPECT_EQ(text.QBrush.Color, 0xFFFF00u);
    // The brush is aqua and solid whatever the initial brush style, while the texture flag and
    // font height are taken from the initial properties.
    EXPECT_EQ(text.QBrush.Style, bsSolid);
    EXPECT_TRUE(text.QIsTexture);
    EXPECT_EQ(text.Text, QStringList{QStringLiteral("Text")});
    EXPECT_EQ(text.QFont.Height, -30);
    EXPECT_EQ(TQText(InitShapeProperties(), 0.5f).QFont.Height, -19);
}

TEST(TQShapeTest, NewPictureSpansOneHundredDisplayedPixels)
{
    // At ratio 3, 100 displayed pixels span 300, from 240 to 540.
    EXPECT_EQ(TQPicture(InitShapeProperties(), 3.0f).QPoints, (TPointArr{{240, 210}, {540, 510}}));
    EXPECT_EQ(TQPicture(InitShapeProperties(), 1.0f).QRect, (EdgeRect{80, 70, 180, 170}));
}

class DefaultRectangle : public ::testing::Test {
protected:
    // Frame (75, 65, 235, 225); handle distance 5, handle width 3.
    TQRectangle shape{InitShapeProperties(), 1.0f};
};

TEST_F(DefaultRectangle, FrameHitTestIsHalfOpen)
{
    EXPECT_TRUE(shape.IsRect(QPoint(75, 65)));
    // Left and top edges hit; right and bottom edges do not.
    EXPECT_TRUE(shape.IsRect(QPoint(234, 224)));
    EXPECT_FALSE(shape.IsRect(QPoint(235, 100)));
    EXPECT_FALSE(shape.IsRect(QPoint(100, 225)));
    EXPECT_FALSE(shape.IsRect(QPoint(74, 100)));
    EXPECT_FALSE(shape.IsRect(QPoint(100, 64)));
}

TEST_F(DefaultRectangle, PointHandlesAreHalfOpenSquares)
{
    EXPECT_EQ(shape.GetPoint(75, 65), 0);
    // Handle 0 sits on (80, 70), so its square is (75, 65, 85, 75) with the right and bottom edges
    // excluded: (84, 74) hits and (85, 70) misses.
    EXPECT_EQ(shape.GetPoint(84, 74), 0);
    EXPECT_EQ(shape.GetPoint(85, 70), -1);
    EXPECT_EQ(shape.GetPoint(225, 215), 1);
    EXPECT_EQ(shape.GetPoint(150, 150), -1);
    // Handle 1 sits on (230, 220).
    EXPECT_EQ(shape.GetPointRect(1), (EdgeRect{225, 215, 235, 225}));
}

TEST_F(DefaultRectangle, RotationHandleBoxStandsAboveTheMiddle)
{
    // A = 2 × (5 + 3) = 16, middle x 155: box (139, 38, 171, 54).
    EXPECT_TRUE(shape.IsRotate(139, 38));
    EXPECT_TRUE(shape.IsRotate(170, 53));
    EXPECT_FALSE(shape.IsRotate(171, 40));
    EXPECT_FALSE(shape.IsRotate(150, 54));
    EXPECT_FALSE(shape.IsRotate(138, 40));
    EXPECT_FALSE(shape.IsRotate(150, 37));
    // Only a selected shape has a rotation handle.
    shape.QFocused = false;
    EXPECT_FALSE(shape.IsRotate(150, 40));
}

TEST(TQShapeTest, FillHasNoRotationHandle)
{
    TQFill fill(InitShapeProperties(), 1.0f);
    fill.SetPoint(100, 100);
    EXPECT_EQ(fill.QRect, (EdgeRect{100, 100, 100, 100}));
    // The fill's box collapses onto the clicked point, and no point above it counts as a rotation
    // handle.
    EXPECT_FALSE(fill.IsRotate(100, 100 - 24));
}

TEST_F(DefaultRectangle, MoveKeepsBoxAndCentreWithThePoints)
{
    shape.Move(-100, 10);
    // Points, box and centre all move by (−100, 10); the centre (155, 145) becomes (55, 155).
    EXPECT_EQ(shape.QPoints, (TPointArr{{-20, 80}, {130, 230}}));
    EXPECT_EQ(shape.QRect, (EdgeRect{-20, 80, 130, 230}));
    EXPECT_EQ(shape.QCenter, QPoint(55, 155));
}

TEST_F(DefaultRectangle, FixedCentreStaysWhenThePointsChange)
{
    // With QIsCenter false, CreateRect updates the box but keeps the stored centre.
    shape.QIsCenter = false;
    shape.QCenter = QPoint(1, 2);
    shape.QPoints[1] = QPoint(300, 300);
    shape.CreateRect();
    EXPECT_EQ(shape.QRect, (EdgeRect{80, 70, 300, 300}));
    EXPECT_EQ(shape.QCenter, QPoint(1, 2));
}

TEST_F(DefaultRectangle, WithoutPointsTheBoxKeepsItsLastValue)
{
    shape.QPoints.clear();
    shape.CreateRect();
    EXPECT_EQ(shape.QRect, (EdgeRect{80, 70, 230, 220}));
    EXPECT_EQ(shape.GetPoint(80, 70), -1);
    // Without points, no handle is found and a handle index out of range gives an empty rectangle.
    EXPECT_EQ(shape.GetPointRect(0), EdgeRect{});
}

TEST_F(DefaultRectangle, ExtremeCoordinatesSaturateInsteadOfOverflowing)
{
    constexpr int maxInt = std::numeric_limits<int>::max();
    constexpr int minInt = std::numeric_limits<int>::min();
    shape.QPoints = {QPoint(minInt, minInt), QPoint(maxInt, maxInt)};
    shape.CreateRect();
    // The centre of the full int range comes out as (−1, −1) without overflowing.
    EXPECT_EQ(shape.QCenter, QPoint(-1, -1));
    EXPECT_EQ(shape.GetFrameRect(), (EdgeRect{minInt, minInt, maxInt, maxInt}));
    shape.Move(maxInt, maxInt);
    EXPECT_EQ(shape.QPoints[1], QPoint(maxInt, maxInt));
    // Moving by maxInt clamps the far corner at maxInt; the near corner becomes minInt + maxInt,
    // that is −1.
    EXPECT_EQ(shape.QPoints[0], QPoint(-1, -1));
    shape.QPointLen = minInt;
    // With the handle distance at minInt, the hit tests report no hit instead of wrapping.
    EXPECT_FALSE(shape.IsRotate(0, 0));
    EXPECT_FALSE(shape.IsRect(QPoint(0, 0)));
}

TEST(TQShapeTest, CloneOwnsEverythingAndIsSelected)
{
    InitShapeProperties init;
    QImage texture(4, 4, QImage::Format_RGB32);
    texture.fill(Qt::red);
    init.InitTexture.setImage(texture);
    init.InitIsTexture = true;
    TQText source(init, 1.0f);
    source.QName = QStringLiteral("Text7");
    source.QFocused = false;
    source.QBalloon = qbRightTop;

    const std::unique_ptr<TQShape> clone = source.Clone();
    auto* text = dynamic_cast<TQText*>(clone.get());
    ASSERT_NE(text, nullptr);
    // The clone is selected even though the source is not.
    EXPECT_TRUE(text->QFocused);
    EXPECT_EQ(text->QName, QStringLiteral("Text7"));
    EXPECT_EQ(text->QBalloon, qbRightTop);
    EXPECT_EQ(text->QPoints, source.QPoints);
    // The texture pixels are held in separate storage, so painting one image leaves the other
    // unchanged.
    EXPECT_NE(text->BBitmap.image().constBits(), source.BBitmap.image().constBits());

    text->Text[0] = QStringLiteral("changed");
    text->QPoints[0] = QPoint(0, 0);
    text->QFont.Name = QStringLiteral("Other");
    // Edits to the clone's lines, points and font do not reach the source.
    EXPECT_EQ(source.Text[0], QStringLiteral("Text"));
    EXPECT_EQ(source.QPoints[0], QPoint(80, 70));
    EXPECT_EQ(source.QFont.Name, QStringLiteral("Arial"));
}

TEST(TQShapeTest, PictureCloneCopiesThePixelsAndTransparency)
{
    TQPicture source(InitShapeProperties(), 1.0f);
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    source.QBitmap.setImage(picture);
    source.QBitmap.setTransparent(true);
    const auto clone = source.Clone();
    const auto& copy = dynamic_cast<const TQPicture&>(*clone);
    EXPECT_TRUE(copy.QBitmap.transparent());
    EXPECT_EQ(copy.QBitmap.image(), source.QBitmap.image());
    EXPECT_NE(copy.QBitmap.image().constBits(), source.QBitmap.image().constBits());
}

TEST(TQShapeTest, BezierDrawsCompleteCurvesOnly)
{
    const std::pair<qsizetype, qsizetype> cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 4},
                                                     {5, 4}, {6, 4}, {7, 7}, {9, 7}, {10, 10}};
    // One curve needs 4 points and each further curve 3 more, so the drawn count is the largest 1
    // + 3k not above the total: 6 gives 4 and 9 gives 7.
    for (const auto& [points, drawn] : cases)
        EXPECT_EQ(TQBezier::DrawnPointCount(points), drawn) << points;
}

TEST(TQShapeTest, PictureIsFittedAndCentred)
{
    struct Case {
        EdgeRect box;
        QSize bitmap;
        QRect expected;
    };
    // The bitmap is scaled to fit inside the box, keeping its aspect, and centred. A 200×100
    // bitmap in a 100×100 box at (10, 20) becomes 100×50, with y = 20 + 25 = 45. A zero-width box
    // or an empty bitmap gives a null rectangle.
    const Case cases[] = {
        {{10, 20, 110, 120}, {200, 100}, QRect(10, 45, 100, 50)},
        {{10, 20, 110, 120}, {100, 200}, QRect(35, 20, 50, 100)},
        {{0, 0, 100, 50}, {200, 100}, QRect(0, 0, 100, 50)},
        {{0, 0, 101, 100}, {3, 3}, QRect(0, 0, 100, 100)},
        {{0, 0, 0, 100}, {3, 3}, QRect()},
        {{0, 0, 100, 100}, {0, 0}, QRect()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TQPicture::FitRect(c.box, c.bitmap), c.expected) << c.box.Left << "," << c.box.Right;
}

TEST(TQShapeTest, FontSizeAndHeightConvertAt96Dpi)
{
    ShapeFont font;
    font.SetSize(14);
    // At 96 DPI the height is −(size × 96 / 72) rounded: 14 gives −18.67, so −19; 9 gives −12.
    EXPECT_EQ(font.Height, -19);
    EXPECT_EQ(font.Size(), 14);
    font.SetSize(9);
    EXPECT_EQ(font.Height, -12);
    EXPECT_EQ(font.toQFont().pixelSize(), 12);
}

} // namespace
