/*
 * Checks the rules behind the shape property sheet without any window. It covers which names a
 * shape may take, which pages each shape kind shows, and how a sheet is copied from a shape with
 * ShapePropertySheet::of, edited and written back by applyShapeProperties. A refused apply returns
 * a Msg and leaves the shape untouched, while a successful one returns nothing and writes only the
 * shown pages. PointGrid tests cover the row editing of the coordinate list. The last tests run
 * the initial properties through ofInitProperties, applyInitProperties and calcImageRatio into a
 * newly created shape.
 */
#include "shapes/ShapePropertySheet.h"
#include "image/DisplayMath.h"
#include "shapes/PointGrid.h"
#include "shapes/TQPicture.h"
#include "shapes/TQShapeList.h"
#include "shapes/TQText.h"
#include "text/MessageTable.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// Each test starts from an empty shape list and default initial properties.
class ShapePropertySheetTest : public ::testing::Test {
protected:
    // Adds one shape of the kind and returns CreateQShape's result. Every call uses the same
    // position, a ratio of 1 and the fixture's defaults, and names are numbered per kind, so two
    // rectangles become Rectangle1 and Rectangle2.
    int create(TQShapeType kind) { return list.CreateQShape(5, 6, kind, 1.0f, {}, init); }

    InitShapeProperties init;
    TQShapeList list;
};

TEST_F(ShapePropertySheetTest, NameRules)
{
    create(qsRectangle); // Rectangle1
    create(qsEllipse);   // Ellipse1
    struct Case {
        QString name;
        std::optional<Msg> refusal;
    };
    // Checked against shape 1, Ellipse1. Empty or all-space names are refused, and another shape's
    // name is refused whatever its case. The shape's own name passes in any case, and leading or
    // trailing spaces make a name distinct because nothing is trimmed before comparing.
    const Case cases[] = {
        {"", Msg::ShapeNameSpaces},           {"   ", Msg::ShapeNameSpaces},
        {"RECTANGLE1", Msg::ShapeNameExists}, {"rectangle1", Msg::ShapeNameExists},
        {"Ellipse1", std::nullopt},     // its own name
        {"ELLIPSE1", std::nullopt},     // its own name in another case
        {"  Rectangle1", std::nullopt}, // compared untrimmed
        {"Rectangle1 ", std::nullopt},        {QString::fromUtf8("Ä"), std::nullopt},
    };
    // The name is streamed so that a failing case shows which input it was.
    for (const Case& c : cases)
        EXPECT_EQ(refusedShapeName(list, 1, c.name), c.refusal) << c.name.toStdString();
}

// A refused name stops the whole apply, so the unrelated point length edit is lost too and the
// shape keeps the name Rectangle2.
TEST_F(ShapePropertySheetTest, RefusedNameChangesNothing)
{
    create(qsRectangle);
    create(qsRectangle);
    ShapePropertySheet sheet = ShapePropertySheet::of(list.at(1));
    sheet.QName = "RECTANGLE1";
    sheet.QPointLen = 40;
    EXPECT_EQ(applyShapeProperties(list, 1, sheet), Msg::ShapeNameExists);
    EXPECT_EQ(list.at(1).QName, QStringLiteral("Rectangle2"));
    EXPECT_NE(list.at(1).QPointLen, 40);
}

// The stored name is the sheet's text as typed, leading spaces included.
TEST_F(ShapePropertySheetTest, LeadingSpacesAreKept)
{
    create(qsLine);
    ShapePropertySheet sheet = ShapePropertySheet::of(list.at(0));
    sheet.QName = "  Arrow";
    EXPECT_EQ(applyShapeProperties(list, 0, sheet), std::nullopt);
    EXPECT_EQ(list.at(0).QName, QStringLiteral("  Arrow"));
}

TEST_F(ShapePropertySheetTest, PagesByKind)
{
    struct Case {
        TQShapeType kind;
        bool pen, brush, text, picture;
    };
    // Fill shows only the brush page and picture only the picture page. Text shows every page but
    // picture, closed figures show pen and brush, and open figures show pen alone.
    const Case cases[] = {
        {qsPencil, true, false, false, false},   {qsLine, true, false, false, false},
        {qsArc, true, false, false, false},      {qsBezier, true, false, false, false},
        {qsRectangle, true, true, false, false}, {qsEllipse, true, true, false, false},
        {qsChord, true, true, false, false},     {qsPie, true, true, false, false},
        {qsPolygon, true, true, false, false},   {qsFill, false, true, false, false},
        {qsText, true, true, true, false},       {qsPicture, false, false, false, true},
    };
    for (const Case& c : cases) {
        const ShapePages pages = shapePagesFor(c.kind);
        EXPECT_EQ(pages.Pen, c.pen) << int(c.kind);
        EXPECT_EQ(pages.Brush, c.brush) << int(c.kind);
        EXPECT_EQ(pages.Text, c.text) << int(c.kind);
        EXPECT_EQ(pages.Picture, c.picture) << int(c.kind);
    }
}

TEST_F(ShapePropertySheetTest, ApplyWritesOnlyThePagesShown)
{
    create(qsLine);
    create(qsFill);
    // Both shapes get the same edits on every page; what lands in each depends on its kind.
    for (int index : {0, 1}) {
        ShapePropertySheet sheet = ShapePropertySheet::of(list.at(index));
        sheet.Pen = {0x123456, 9, psDot};
        sheet.Brush = {0x654321, bsCross};
        sheet.QPointColor = 0x00FF00;
        ASSERT_EQ(applyShapeProperties(list, index, sheet), std::nullopt);
    }
    // The line has no brush page, so its brush stays default, while the point colour, not tied to
    // a page, is written.
    const TQShape& line = list.at(0);
    EXPECT_EQ(line.QPen, (ShapePen{0x123456, 9, psDot}));
    EXPECT_EQ(line.QBrush, ShapeBrush{});
    EXPECT_EQ(line.QPointColor, 0x00FF00u);
    // The fill has no pen page, so its pen width never becomes 9.
    const TQShape& fill = list.at(1);
    EXPECT_EQ(fill.QBrush, (ShapeBrush{0x654321, bsCross}));
    EXPECT_NE(fill.QPen.Width, 9);
}

TEST_F(ShapePropertySheetTest, ApplyWritesTextAndPicturePages)
{
    create(qsText);
    create(qsPicture);
    ShapePropertySheet text = ShapePropertySheet::of(list.at(0));
    text.Text = QStringList{"one", "two"};
    text.Alignment = taCenter;
    text.Balloon = qbRightBottom;
    text.Font.Name = "Liberation Serif";
    ASSERT_EQ(applyShapeProperties(list, 0, text), std::nullopt);
    // The casts rely on create giving a TQText and a TQPicture for these kinds at indexes 0 and 1.
    const auto& t = static_cast<const TQText&>(list.at(0));
    EXPECT_EQ(t.Text, (QStringList{"one", "two"}));
    EXPECT_EQ(t.QAlignment, taCenter);
    EXPECT_EQ(t.QBalloon, qbRightBottom);
    EXPECT_EQ(t.QFont.Name, QStringLiteral("Liberation Serif"));

    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ShapePropertySheet picture = ShapePropertySheet::of(list.at(1));
    picture.Picture.setImage(image);
    picture.Picture.setTransparent(true);
    // Text set on the sheet of a kind without a text page must not make the apply fail.
    picture.Text = QStringList{"ignored"};
    ASSERT_EQ(applyShapeProperties(list, 1, picture), std::nullopt);
    const auto& p = static_cast<const TQPicture&>(list.at(1));
    EXPECT_EQ(p.QBitmap.width(), 4);
    EXPECT_TRUE(p.QBitmap.transparent());
}

TEST_F(ShapePropertySheetTest, TextureFollowsTheFlag)
{
    create(qsRectangle);
    QImage texture(8, 8, QImage::Format_RGB32);
    texture.fill(Qt::green);
    ShapePropertySheet sheet = ShapePropertySheet::of(list.at(0));
    // With the flag on, the texture image goes into BBitmap; a second apply with the flag off
    // turns the texture off and the brush style is used instead.
    sheet.IsTexture = true;
    sheet.Texture.setImage(texture);
    ASSERT_EQ(applyShapeProperties(list, 0, sheet), std::nullopt);
    EXPECT_TRUE(list.at(0).QIsTexture);
    EXPECT_EQ(list.at(0).BBitmap.width(), 8);
    sheet.IsTexture = false;
    sheet.Brush.Style = bsVertical;
    ASSERT_EQ(applyShapeProperties(list, 0, sheet), std::nullopt);
    EXPECT_FALSE(list.at(0).QIsTexture);
    EXPECT_EQ(list.at(0).QBrush.Style, bsVertical);
}

TEST_F(ShapePropertySheetTest, PointsAndAngle)
{
    create(qsRectangle);
    ShapePropertySheet sheet = ShapePropertySheet::of(list.at(0));
    // The rectangle takes the smaller and larger coordinate on each axis: points (-10, 5) and (30,
    // -20) give left -10, top -20, right 30 and bottom 5.
    sheet.QPoints = {QPoint(-10, 5), QPoint(30, -20)};
    // Degrees are stored as radians, so 90 becomes pi / 2.
    sheet.AngleDegrees = 90;
    ASSERT_EQ(applyShapeProperties(list, 0, sheet), std::nullopt);
    const TQShape& shape = list.at(0);
    EXPECT_EQ(shape.QRect.Left, -10);
    EXPECT_EQ(shape.QRect.Top, -20);
    EXPECT_EQ(shape.QRect.Right, 30);
    EXPECT_EQ(shape.QRect.Bottom, 5);
    EXPECT_FLOAT_EQ(shape.QAngle, std::numbers::pi_v<float> / 2);

    // 0.7854 radians is 45.0 degrees to four places and comes back as the whole number 45; the
    // sign carries through both conversions.
    EXPECT_EQ(angleToDegrees(0.7854f), 45);
    EXPECT_EQ(angleToDegrees(-std::numbers::pi_v<float> / 2), -90);
    EXPECT_FLOAT_EQ(degreesToAngle(-90), -std::numbers::pi_v<float> / 2);
}

TEST_F(ShapePropertySheetTest, ExtremeCoordinatesKeepTheRectangleSound)
{
    create(qsLine);
    ShapePropertySheet sheet = ShapePropertySheet::of(list.at(0));
    // The corners span the whole int range, where a plain sum of the coordinates would overflow;
    // the rectangle must still bracket the centre.
    sheet.QPoints = {QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)};
    ASSERT_EQ(applyShapeProperties(list, 0, sheet), std::nullopt);
    const TQShape& shape = list.at(0);
    EXPECT_LE(shape.QRect.Left, shape.QCenter.x());
    EXPECT_GE(shape.QRect.Right, shape.QCenter.x());
}

TEST(PointGridTest, AddInsertsAfterTheCurrentRowAndEditsTheRightPoint)
{
    PointGrid grid;
    // The true argument lets rows be added and deleted, as canAddPoints decides for real shapes.
    grid.load({QPoint(1, 1), QPoint(2, 2), QPoint(3, 3)}, true);
    grid.setCurrentRow(0);
    // Row 0 is current, so the new row goes in at 1 and becomes current; its x and y are then set
    // to 7 and 8.
    grid.AddButtonClick();
    EXPECT_EQ(grid.currentRow(), 1);
    grid.setCell(grid.currentRow(), 0, 7);
    grid.setCell(grid.currentRow(), 1, 8);
    // Row 3 is the last of four, so the next row is appended at 4. Only its y is set, and its x
    // stays at the 0 a new row starts with.
    grid.setCurrentRow(3);
    grid.AddButtonClick();
    grid.setCell(grid.currentRow(), 1, -4);
    EXPECT_EQ(grid.points(), (TPointArr{QPoint(1, 1), QPoint(7, 8), QPoint(2, 2), QPoint(3, 3), QPoint(0, -4)}));
}

TEST(PointGridTest, Moves)
{
    const TPointArr abcd{QPoint(1, 0), QPoint(2, 0), QPoint(3, 0), QPoint(4, 0)};
    struct Case {
        const char* name;
        int row;
        void (PointGrid::*action)();
        std::vector<int> xs;
        int rowAfter;
    };
    // Start and End move the current point to the first or last row, and Up and Down swap it with
    // a neighbour but do nothing at an edge. The current row follows the moved point. Delete keeps
    // the row number unless the last row went, so row 3 becomes 2.
    const Case cases[] = {
        {"start", 2, &PointGrid::StartButtonClick, {3, 1, 2, 4}, 0},
        {"up", 2, &PointGrid::UpButtonClick, {1, 3, 2, 4}, 1},
        {"up at top", 0, &PointGrid::UpButtonClick, {1, 2, 3, 4}, 0},
        {"down", 1, &PointGrid::DownButtonClick, {1, 3, 2, 4}, 2},
        {"down at bottom", 3, &PointGrid::DownButtonClick, {1, 2, 3, 4}, 3},
        {"end", 1, &PointGrid::EndButtonClick, {1, 3, 4, 2}, 3},
        {"delete", 1, &PointGrid::DeleteButtonClick, {1, 3, 4}, 1},
        {"delete last", 3, &PointGrid::DeleteButtonClick, {1, 2, 3}, 2},
    };
    for (const Case& c : cases) {
        PointGrid grid;
        grid.load(abcd, true);
        grid.setCurrentRow(c.row);
        (grid.*c.action)();
        std::vector<int> xs;
        for (const QPoint& p : grid.points())
            xs.push_back(p.x());
        EXPECT_EQ(xs, c.xs) << c.name;
        EXPECT_EQ(grid.currentRow(), c.rowAfter) << c.name;
    }
}

TEST(PointGridTest, LinePointsCanBeReorderedButNotAddedOrRemoved)
{
    PointGrid grid;
    // A line allows no adding or removing, yet its two points can still be swapped. The clicks on
    // the disabled Add and Delete change nothing, so only Up turns (1, 1) and (2, 2) round.
    grid.load({QPoint(1, 1), QPoint(2, 2)}, canAddPoints(qsLine));
    grid.setCurrentRow(1);
    PointGrid::Buttons b = grid.ButtonEnable();
    EXPECT_FALSE(b.Add);
    EXPECT_FALSE(b.Delete);
    EXPECT_TRUE(b.Up);
    EXPECT_FALSE(b.Down);
    grid.AddButtonClick();
    grid.DeleteButtonClick();
    grid.UpButtonClick();
    EXPECT_EQ(grid.points(), (TPointArr{QPoint(2, 2), QPoint(1, 1)}));

    // A polygon may add points, but its only point cannot be deleted.
    grid.load({QPoint(1, 1)}, canAddPoints(qsPolygon));
    b = grid.ButtonEnable();
    EXPECT_TRUE(b.Add);
    EXPECT_FALSE(b.Delete); // the last point stays
}

TEST(InitPropertiesTest, OkWritesBackAndKeepsTheTextureRule)
{
    InitShapeProperties init;
    init.InitIsTexture = true;
    init.InitBrushStyle = bsCross;
    // With a texture chosen, the sheet shows the solid brush style whatever style was stored, here
    // bsCross.
    ShapePropertySheet sheet = ShapePropertySheet::ofInitProperties(init);
    EXPECT_EQ(sheet.Brush.Style, bsSolid); // a texture shows the solid style
    sheet.Brush.Style = bsHorizontal;
    sheet.Pen = {0x112233, 7, psDashDot};
    sheet.QPoints[3] = QPoint(-5, 9);
    sheet.AngleDegrees = -90;
    sheet.Text = QStringList{"Hello"};
    // While the texture is on, the solid style goes back into the defaults in place of the edited
    // bsHorizontal. Pen, point 3, the angle of -90 as -pi / 2 and the text are copied, and the
    // last argument sets InitProportional.
    applyInitProperties(init, sheet, false);
    EXPECT_EQ(init.InitBrushStyle, bsSolid);
    EXPECT_EQ(init.InitPenWidth, 7);
    EXPECT_EQ(init.InitPenStyle, psDashDot);
    EXPECT_EQ(init.InitCoordX[3], -5);
    EXPECT_EQ(init.InitCoordY[3], 9);
    EXPECT_FLOAT_EQ(init.InitAngle, -std::numbers::pi_v<float> / 2);
    EXPECT_EQ(init.InitText, QStringList{"Hello"});
    EXPECT_FALSE(init.InitProportional);

    // Once the texture is off, the edited style is kept.
    init.InitIsTexture = false;
    applyInitProperties(init, sheet, true);
    EXPECT_EQ(init.InitBrushStyle, bsHorizontal);
}

// Fitted into a 600 x 450 control, a 1200 x 900 picture has ratio 2 and a 300 x 225 one, shown
// enlarged, 0.5; unticking the option gives 1 for both.
TEST(InitPropertiesTest, ProportionalSizesForSmallAndLargePictures)
{
    struct Case {
        bool proportional;
        QSize picture;
        QPoint corner0, corner1;
        int penWidth, pointLen;
    };
    const QSize control(600, 450);
    // At ratio 1 the defaults are corners (80, 70) and (230, 220), pen width 3 and point length 5.
    // Ratio 2 doubles these to (160, 140), (460, 440), 6 and 10. Ratio 0.5 gives (40, 35) and
    // (115, 110), with 1.5 and 2.5 rounded up to 2 and 3.
    const Case cases[] = {
        {true, QSize(1200, 900), {160, 140}, {460, 440}, 6, 10},
        {true, QSize(300, 225), {40, 35}, {115, 110}, 2, 3},
        {false, QSize(1200, 900), {80, 70}, {230, 220}, 3, 5},
        {false, QSize(300, 225), {80, 70}, {230, 220}, 3, 5},
    };
    for (const Case& c : cases) {
        InitShapeProperties init;
        // The sheet made from untouched defaults changes nothing but the proportional flag, which
        // calcImageRatio then reads.
        applyInitProperties(init, ShapePropertySheet::ofInitProperties(init), c.proportional);
        const float ratio = calcImageRatio(init.InitProportional, true, c.picture, control);
        TQShapeList list;
        list.CreateQShape(0, 0, qsRectangle, ratio, {}, init);
        const TQShape& shape = list.at(0);
        EXPECT_EQ(shape.QPoints[0], c.corner0) << c.picture.width();
        EXPECT_EQ(shape.QPoints[1], c.corner1) << c.picture.width();
        EXPECT_EQ(shape.QPen.Width, c.penWidth) << c.picture.width();
        EXPECT_EQ(shape.QPointLen, c.pointLen) << c.picture.width();
    }
}

} // namespace
