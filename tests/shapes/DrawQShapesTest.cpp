/*
 * Draws shape lists with DrawQShapes into a white 320 × 260 RGB32 image and checks the pixels that
 * result. The DrawTest fixture builds each shape through createShape with a one-pixel pen and a
 * red brush, sets its points, lets CreateRect derive its rectangle and names it by its index, so a
 * test only lists kinds and points and then probes pixels with at, any, anyInk and inkBounds. The
 * tests pin down edge exclusion, arc ends on ellipses, fill order, Bezier point counts, picture
 * fitting and keying, rotation rounding, selection decorations, text measuring, balloons and
 * out-of-range input.
 */
#include "shapes/DrawQShapes.h"
#include "shapes/BalloonGeometry.h"
#include "shapes/ShapeFactory.h"
#include "shapes/TQPicture.h"
#include "shapes/TQShapeList.h"
#include "shapes/TQText.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include <limits>
#include <numbers>
#include <ostream>

// gtest picks up this overload to print failing QRect values as inclusive corner pairs.
static void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "(" << r.left() << "," << r.top() << ")-(" << r.right() << "," << r.bottom() << ")";
}

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Aqua = 0xFF00FFFF;
// Brush colours are given with red in the low byte; the tests expect 0x0000FF to draw as the
// opaque Red above.
constexpr quint32 RedRef = 0x0000FF;

class DrawTest : public ::testing::Test {
protected:
    DrawTest()
        : image(320, 260, QImage::Format_RGB32)
    {
        // Every probe compares against White, so the image starts fully white.
        image.fill(White);
        init.InitPenWidth = 1;
        init.InitBrushColor = RedRef;
    }

    TQShape& add(TQShapeType kind, const TPointArr& points, bool focused = false)
    {
        list.append(createShape(kind, init, 1.0f));
        TQShape& shape = list.at(list.count() - 1);
        shape.QPoints = points;
        // CreateRect runs after the points are set, so the shape's rectangle follows them; the
        // name uses the new shape's index.
        shape.CreateRect();
        shape.QFocused = focused;
        shape.QName = list.NewQName(kind, list.count() - 1);
        return shape;
    }

    void draw() { DrawQShapes(image, list); }
    QRgb at(int x, int y) const { return image.pixel(x, y); }

    bool anyInk(const QRect& area) const
    {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                // valid() lets probe rectangles hang off the image edges without reading outside
                // it.
                if (image.valid(x, y) && image.pixel(x, y) != White)
                    return true;
            }
        }
        return false;
    }

    QRect inkBounds() const
    {
        // Starts null; uniting single-pixel rects gives the bounds of every non-white pixel, or a
        // null rect if there is none.
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != White)
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }

    bool any(const QRect& area, QRgb color) const
    {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (image.valid(x, y) && image.pixel(x, y) == color)
                    return true;
            }
        }
        return false;
    }

    InitShapeProperties init;
    TQShapeList list;
    QImage image;
};

TEST_F(DrawTest, RectangleAndEllipseExcludeTheirRightAndBottomEdges)
{
    // The rectangle's points are given in reverse; its outline still covers 10..19 and column and
    // row 20 stay white. The ellipse from x 30 to 51 and y 10 to 21 reaches x 50 and y 20 but not
    // 51 or 21.
    add(qsRectangle, {{20, 20}, {10, 10}});
    add(qsEllipse, {{30, 10}, {51, 21}});
    draw();
    EXPECT_EQ(at(10, 10), Black);
    EXPECT_EQ(at(19, 19), Black);
    EXPECT_EQ(at(20, 15), White);
    EXPECT_EQ(at(15, 20), White);
    EXPECT_EQ(at(15, 15), Red);
    EXPECT_EQ(at(30, 15), Black);
    EXPECT_EQ(at(50, 15), Black);
    EXPECT_EQ(at(51, 15), White);
    EXPECT_EQ(at(40, 20), Black);
    EXPECT_EQ(at(40, 21), White);
    EXPECT_EQ(at(40, 15), Red);
}

TEST_F(DrawTest, ArcEndsWhereTheRadialRayMeetsAnEllipseOfRatioTwo)
{
    // Centre (100, 50), radii 100 and 50; from the ray to the right to the ray towards (200, 0),
    // which meets the ellipse at (170.7, 14.6); a circular angle would stop at (189.4, 27.6).
    add(qsArc, {{0, 0}, {201, 101}, {300, 50}, {200, 0}});
    draw();
    // The first probe sits at the true end, the second on the ellipse before it; the others check
    // nothing is drawn past the end, below the centre row or left of the centre.
    EXPECT_TRUE(any(QRect(169, 13, 3, 3), Black));
    EXPECT_TRUE(any(QRect(185, 24, 4, 3), Black));
    EXPECT_FALSE(any(QRect(100, 0, 65, 12), Black));
    EXPECT_FALSE(any(QRect(0, 56, 320, 60), Black));
    EXPECT_FALSE(any(QRect(0, 0, 99, 60), Black));
}

TEST_F(DrawTest, ChordAndPieCloseTheArcDifferently)
{
    // A quarter from the ray to the right counter-clockwise to the ray upwards.
    add(qsChord, {{0, 0}, {101, 101}, {200, 50}, {50, -100}});
    add(qsPie, {{150, 0}, {251, 101}, {350, 50}, {200, -100}});
    draw();
    // The chord's circle has centre (50, 50) and radius 50, and its quarter from (100, 50) to (50,
    // 0) is closed by the line y = x − 50. (80, 20) lies beyond that line and (55, 45) between it
    // and the centre, so only the pie, centred on (200, 50), fills the matching point (205, 45);
    // (195, 55) is outside its quarter.
    EXPECT_EQ(at(80, 20), Red);
    EXPECT_EQ(at(55, 45), White);
    EXPECT_EQ(at(230, 20), Red);
    EXPECT_EQ(at(205, 45), Red);
    EXPECT_EQ(at(195, 55), White);
}

TEST_F(DrawTest, FillAfterARectangleStaysInsideItsOutline)
{
    // With a clear brush the inside stays white, so the later fill's region ends at the outline on
    // x 50 and 100.
    add(qsRectangle, {{50, 50}, {100, 100}}).QBrush.Style = bsClear;
    add(qsFill, {{75, 75}});
    draw();
    EXPECT_EQ(at(75, 75), Red);
    EXPECT_EQ(at(51, 51), Red);
    EXPECT_EQ(at(50, 75), Black);
    EXPECT_EQ(at(20, 20), White);
    EXPECT_EQ(at(120, 75), White);
}

TEST_F(DrawTest, FillBeforeTheRectangleFillsTheRasterRegion)
{
    // Drawn first, the fill sees an all-white image and floods all of it; the outline then lands
    // on the red.
    add(qsFill, {{75, 75}});
    add(qsRectangle, {{50, 50}, {100, 100}}).QBrush.Style = bsClear;
    draw();
    EXPECT_EQ(at(20, 20), Red);
    EXPECT_EQ(at(75, 75), Red);
    EXPECT_EQ(at(50, 75), Black);
    EXPECT_EQ(at(319, 259), Red);
}

TEST_F(DrawTest, HatchedFillLeavesTheBackgroundBetweenItsLines)
{
    add(qsFill, {{10, 10}}).QBrush.Style = bsHorizontal;
    draw();
    // Counts red pixels in rows 0..15 of column 5; the horizontal hatch puts two lines there and
    // leaves the rest white.
    int red = 0;
    for (int y = 0; y < 16; ++y)
        red += at(5, y) == Red;
    EXPECT_EQ(red, 2);
    EXPECT_TRUE(any(QRect(0, 0, 320, 260), White));
}

TEST_F(DrawTest, BezierDrawsOnlyCompleteCurves)
{
    // Two points make no complete curve, and only the pixel at the first point is drawn.
    TQShape& bezier = add(qsBezier, {{10, 10}, {100, 100}});
    draw();
    EXPECT_EQ(at(10, 10), Black);
    image.setPixel(10, 10, White);
    EXPECT_FALSE(any(image.rect(), Black));

    bezier.QPoints = {{10, 10}, {60, 200}, {160, 200}, {210, 10}};
    image.fill(White);
    draw();
    const QImage fourPoints = image;
    EXPECT_TRUE(any(QRect(8, 8, 5, 5), Black));
    EXPECT_TRUE(any(QRect(208, 8, 5, 5), Black));
    EXPECT_TRUE(any(QRect(100, 140, 20, 20), Black));

    // Six points are one curve plus two spare; a further curve would need three more points, so
    // the image matches the four-point one.
    bezier.QPoints.append({{300, 0}, {300, 250}});
    image.fill(White);
    draw();
    EXPECT_EQ(image, fourPoints);
}

TEST_F(DrawTest, SinglePointPencilDrawsOnlyItsDecoration)
{
    // A lone pencil point draws no stroke; once selected, it draws only its blue handle.
    TQShape& pencil = add(qsPencil, {{100, 100}});
    draw();
    EXPECT_FALSE(any(image.rect(), Black));
    pencil.QFocused = true;
    draw();
    EXPECT_TRUE(any(QRect(94, 94, 3, 3), Blue));
    EXPECT_FALSE(any(image.rect(), Black));
}

TEST_F(DrawTest, PictureIsFittedCentredAndKeysOutItsBottomLeftColour)
{
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Red);
    // The 200 × 100 image fitted into the 100 × 100 box becomes 100 × 50, centred at y 45..94 and
    // spanning x 10..109.
    auto& picture = static_cast<TQPicture&>(add(qsPicture, {{10, 20}, {110, 120}}));
    picture.QBitmap.setImage(wide);
    draw();
    EXPECT_EQ(at(60, 44), White);
    EXPECT_EQ(at(60, 45), Red);
    EXPECT_EQ(at(60, 94), Red);
    EXPECT_EQ(at(60, 95), White);
    EXPECT_EQ(at(10, 70), Red);
    EXPECT_EQ(at(109, 70), Red);

    QImage quarters(2, 2, QImage::Format_RGB32);
    quarters.fill(Red);
    quarters.setPixel(0, 1, Green);
    // The 2 × 2 image fills the 100 × 100 box, so its green bottom-left pixel covers x 200..249, y
    // 50..99, probed at (225, 75).
    picture.QPoints = {{200, 0}, {300, 100}};
    picture.CreateRect();
    picture.QBitmap.setImage(quarters);
    image.fill(White);
    draw();
    EXPECT_EQ(at(225, 75), Green);
    // Transparent keys out the bottom-left colour, letting the white image show where green was.
    picture.QBitmap.setTransparent(true);
    image.fill(White);
    draw();
    EXPECT_EQ(at(225, 75), White);
    EXPECT_EQ(at(275, 75), Red);
    EXPECT_EQ(at(225, 25), Red);
}

TEST_F(DrawTest, PositiveAngleTurnsClockwiseAboutTheMiddle)
{
    // pi / 6 is 30°; about the middle (150, 100) the ends move by 50·cos 30° = 43.3 and 50·sin 30°
    // = 25, with the right end going down.
    add(qsLine, {{100, 100}, {200, 100}}).QAngle = static_cast<float>(std::numbers::pi / 6);
    draw();
    // Ends turn to (150 ± 43.3, 100 ± 25).
    EXPECT_TRUE(any(QRect(191, 123, 5, 5), Black));
    EXPECT_TRUE(any(QRect(104, 73, 5, 5), Black));
    // (199, 100) lay on the unturned line, while the middle pixel stays where it was.
    EXPECT_EQ(at(199, 100), White);
    EXPECT_EQ(at(150, 100), Black);
}

TEST_F(DrawTest, QuarterTurnsLandOnTheRoundedPixels)
{
    // The line (10,32)-(54,32) and the box (20,24)-(44,41), outlined over x 20..43 and y 24..40,
    // turned about their common centre (32,32).
    struct Case {
        double turns;
        QRect line;
        QRect box;
    };
    // A quarter turn makes the 45-pixel line vertical at x 32 and the 24 × 17 outline 17 × 24; the
    // two directions of a quarter turn land a row apart, and 0.75 matches −0.25.
    const Case cases[] = {
        {0.25, QRect(32, 10, 1, 45), QRect(24, 20, 17, 24)},
        {0.5, QRect(10, 32, 45, 1), QRect(21, 24, 24, 17)},
        {0.75, QRect(32, 10, 1, 45), QRect(24, 21, 17, 24)},
        {-0.25, QRect(32, 10, 1, 45), QRect(24, 21, 17, 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        const float angle = static_cast<float>(2 * std::numbers::pi * c.turns);
        for (bool box : {false, true}) {
            // Each case starts from an empty list and a white image so inkBounds sees one shape
            // only.
            list.FreeQShapes();
            image.fill(White);
            TQShape& shape = box ? add(qsRectangle, {{20, 24}, {44, 41}}) : add(qsLine, {{10, 32}, {54, 32}});
            shape.QBrush.Style = bsClear;
            shape.QAngle = angle;
            draw();
            EXPECT_EQ(inkBounds(), box ? c.box : c.line) << (box ? "box" : "line");
        }
    }
}

TEST_F(DrawTest, RotatedEndsRoundToTheNearestPixel)
{
    // Turned by 30° about (150,100) the ends lie at (106.70, 75) and (193.30, 125).
    add(qsLine, {{100, 100}, {200, 100}}).QAngle = static_cast<float>(std::numbers::pi / 6);
    // 106.70 rounds to 107 and 193.30 to 193, so the ink must span x 107..193.
    draw();
    EXPECT_EQ(inkBounds(), QRect(QPoint(107, 75), QPoint(193, 125)));
}

TEST_F(DrawTest, OneSelectedShapeShowsHandlesRotationHandleAndName)
{
    // The frame is 150 wide from x 80, so the rotation handle is centred on x 155; the frame
    // itself is drawn 5 pixels outside the shape, at x 75.
    add(qsRectangle, {{80, 70}, {230, 220}}, true);
    draw();
    EXPECT_EQ(at(84, 70), Blue);                     // right edge of the handle around point 0
    EXPECT_TRUE(any(QRect(150, 36, 11, 5), Blue));   // top of the half circle (155, 38)
    EXPECT_TRUE(any(QRect(80, 230, 150, 25), Blue)); // "Rectangle1" under the frame
    EXPECT_EQ(at(75, 150), Blue);                    // frame
}

TEST_F(DrawTest, SeveralSelectedShapesShowOnlyFrameAndName)
{
    add(qsRectangle, {{80, 70}, {230, 220}}, true);
    add(qsLine, {{0, 0}, {10, 10}}, true);
    draw();
    // With two shapes selected, (84, 70) shows the rectangle's own black corner instead of a blue
    // handle, and nothing is drawn where the rotation handle would be.
    EXPECT_EQ(at(84, 70), Black);
    EXPECT_FALSE(any(QRect(139, 30, 33, 24), Blue));
    EXPECT_TRUE(any(QRect(80, 230, 150, 25), Blue));
    EXPECT_EQ(at(75, 150), Blue);
}

TEST_F(DrawTest, SelectedFillShowsNoRotationHandle)
{
    add(qsFill, {{150, 150}}, true);
    draw();
    // The handle around the seed reaches x 145; the area above, where a rotation handle would sit,
    // stays clear.
    EXPECT_EQ(at(145, 150), Blue);
    EXPECT_FALSE(any(QRect(130, 100, 41, 40), Blue));
}

TEST_F(DrawTest, SelectedTextShowsTheRotationHandleButNoPointHandles)
{
    TQShape& text = add(qsText, {{80, 70}, {80, 70}}, true);
    draw();
    // Drawing measured the text and moved its end point right of the start; the rotation handle
    // sits over the middle of that span.
    const QPoint end = text.QPoints[1];
    EXPECT_GT(end.x(), 80);
    const int middle = 80 + (end.x() - 80) / 2;
    EXPECT_TRUE(any(QRect(middle - 5, 70 - 34, 11, 5), Blue));
    // Neither end gets a point handle.
    EXPECT_NE(at(end.x() - 5, end.y()), Blue);
    EXPECT_NE(at(80 + 4, 70), Blue);
}

TEST_F(DrawTest, TextBoxFollowsTheMeasuredLines)
{
    auto& text = static_cast<TQText&>(add(qsText, {{30, 40}, {30, 40}}));
    text.Text = {QStringLiteral("ab"), QStringLiteral("a longer line"), QString()};
    draw();
    // The expected end uses the same font metrics: the widest line's advance and three line
    // heights, the empty third line included.
    QFontMetrics metrics(text.QFont.toQFont());
    const int w = metrics.horizontalAdvance(QStringLiteral("a longer line"));
    EXPECT_EQ(text.QPoints[1], QPoint(30 + w, 40 + 3 * metrics.height()));
    EXPECT_EQ(text.QRect, EdgeRect::fromCorners(text.QPoints[0], text.QPoints[1]));
    // The second line's row must have ink, and plain text draws no aqua background.
    EXPECT_TRUE(anyInk(QRect(30, 40 + metrics.height(), w, metrics.height())));
    EXPECT_FALSE(any(image.rect(), Aqua));

    // With no lines the measured size is zero, so the end point falls back onto the start and
    // nothing is drawn.
    text.Text.clear();
    image.fill(White);
    draw();
    EXPECT_EQ(text.QPoints[1], text.QPoints[0]);
    EXPECT_FALSE(anyInk(image.rect()));
}

TEST_F(DrawTest, BalloonIsFilledWithTheBrushAndOutlinedWithThePen)
{
    auto& text = static_cast<TQText&>(add(qsText, {{100, 100}, {100, 100}}));
    text.Text = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    text.QBalloon = qbLeftTop;
    draw();
    // The geometry is rebuilt from the text's measured rectangle, so the probes follow whatever
    // size the font gives.
    const BalloonGeometry g = BalloonGeometry::of(QPoint(100, 100), static_cast<int>(text.QRect.width()),
                                                  static_cast<int>(text.QRect.height()), qbLeftTop);
    const int middleY = (g.Ellipse.Top + g.Ellipse.Bottom) / 2;
    // Four pixels in from the ellipse's left edge on its middle row is inside the fill; the
    // outline and the tail tip are checked to within a pixel.
    EXPECT_EQ(at(g.Ellipse.Left + 4, middleY), Aqua);
    EXPECT_TRUE(any(QRect(g.Ellipse.Left - 1, middleY - 1, 3, 3), Black));
    EXPECT_TRUE(any(QRect(g.Tip.x() - 1, g.Tip.y() - 1, 3, 3), Black));
    EXPECT_EQ(at(text.QRect.Right - 1, text.QRect.Bottom - 1), Aqua); // line background
}

TEST_F(DrawTest, BadGeometryDrawsWithoutHarm)
{
    constexpr int big = 1000000;
    constexpr int maxInt = std::numeric_limits<int>::max();
    constexpr int minInt = std::numeric_limits<int>::min();
    // Empty, single, repeated, far-off and int-limit points, each with zero, huge, tiny, infinite
    // and NaN angles, for every shape kind.
    const TPointArr pointSets[] = {
        {},
        {{50, 50}},
        {{50, 50}, {50, 50}, {50, 50}, {50, 50}},
        {{-big, -big}, {big, big}, {big, -big}, {-big, big}, {0, 0}, {big, 0}, {0, big}},
        {{minInt, minInt}, {maxInt, maxInt}, {maxInt, minInt}, {minInt, maxInt}},
    };
    const float angles[] = {0.0f, 1e30f, -1e-30f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    QImage bitmap(3, 2, QImage::Format_RGB32);
    bitmap.fill(Red);
    for (const TPointArr& points : pointSets) {
        for (float angle : angles) {
            list.FreeQShapes();
            for (int kind = 0; kind < QShapeTypeCount; ++kind) {
                TQShape& shape = add(static_cast<TQShapeType>(kind), points, true);
                shape.QAngle = angle;
                // Pens alternate between widths 1 and 40 and between solid and dash-dot; pictures
                // get a 3 × 2 image so their drawing runs too.
                shape.QPen = ShapePen{0, kind % 2 == 0 ? 1 : 40, kind % 3 == 0 ? psSolid : psDashDot};
                if (auto* picture = dynamic_cast<TQPicture*>(&shape))
                    picture->QBitmap.setImage(bitmap);
            }
            draw();
            // Every shape was added focused, so drawing must leave QShapeTypeCount of them
            // selected.
            EXPECT_EQ(list.QFocusedCount, QShapeTypeCount);
        }
    }
}

TEST_F(DrawTest, HugeShapesShowTheirVisiblePart)
{
    // Only the part inside the image is checked: the fill reaches the top corner and (319, 140),
    // the line spans row 200 edge to edge, and (160, 220) below both stays white.
    add(qsRectangle, {{-1000000, -1000000}, {1000000, 150}});
    add(qsLine, {{-1000000, 200}, {1000000, 200}});
    draw();
    EXPECT_EQ(at(0, 0), Red);
    EXPECT_EQ(at(319, 140), Red);
    EXPECT_EQ(at(0, 200), Black);
    EXPECT_EQ(at(319, 200), Black);
    EXPECT_EQ(at(160, 220), White);
}

TEST_F(DrawTest, DamagedStyleValuesDrawLikeTheDefaults)
{
    TQShape& rectangle = add(qsRectangle, {{10, 10}, {20, 20}});
    // 77, 99, −5 and the text's values are all out of range; the rectangle must still draw its
    // black outline and red fill.
    rectangle.QPen.Style = static_cast<ShapePenStyle>(77);
    rectangle.QBrush.Style = static_cast<ShapeBrushStyle>(99);
    rectangle.QPen.Width = -5;
    auto& text = static_cast<TQText&>(add(qsText, {{100, 100}}));
    text.QBalloon = static_cast<TQBalloon>(200);
    text.QAlignment = static_cast<TextAlignment>(9);
    text.QFont.Height = std::numeric_limits<int>::min();
    draw();
    EXPECT_EQ(at(10, 10), Black);
    EXPECT_EQ(at(15, 15), Red);
}

} // namespace
