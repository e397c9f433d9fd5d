/*
 * Tests TQShapeList: naming new shapes, the state a new shape starts in, hit testing and mapping
 * points through rotation, counting the selection, and keeping QShapeIndex on the same shape when
 * shapes are moved, removed or taken. The fixture's create() wraps CreateQShape with ratio 1.0 and
 * default initial properties, and returns the new shape's index.
 */
#include "shapes/TQShapeList.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

class ShapeListTest : public ::testing::Test {
protected:
    int create(TQShapeType kind, int x = 0, int y = 0, QPoint origin = {})
    {
        return list.CreateQShape(x, y, kind, 1.0f, origin, init);
    }

    InitShapeProperties init;
    TQShapeList list;
};

TEST_F(ShapeListTest, NamesTakeTheFirstFreeNumberIgnoringCase)
{
    create(qsRectangle);
    EXPECT_EQ(list.at(0).QName, QStringLiteral("Rectangle1"));
    list.at(0).QName = QStringLiteral("RECTANGLE2");
    create(qsRectangle);
    // Numbers are compared without case, so RECTANGLE2 takes 2; 1 is free again and is reused, and
    // the next one must skip to 3.
    EXPECT_EQ(list.at(1).QName, QStringLiteral("Rectangle1"));
    create(qsRectangle);
    EXPECT_EQ(list.at(2).QName, QStringLiteral("Rectangle3"));
}

TEST_F(ShapeListTest, NamesAreCountedPerKind)
{
    const std::pair<TQShapeType, const char*> steps[] = {
        {qsRectangle, "Rectangle1"}, {qsEllipse, "Ellipse1"}, {qsRectangle, "Rectangle2"},
        {qsPencil, "Pencil1"},       {qsBezier, "Bezier1"},   {qsFill, "Fill1"},
        {qsText, "Text1"},           {qsPicture, "Picture1"}, {qsArc, "Arc1"},
        {qsChord, "Chord1"},         {qsPie, "Pie1"},         {qsPolygon, "Polygon1"},
        {qsLine, "Line1"},           {qsEllipse, "Ellipse2"},
    };
    // Each kind keeps its own numbering, so the second rectangle and the second ellipse each get
    // 2.
    for (const auto& [kind, name] : steps) {
        const int index = create(kind);
        EXPECT_EQ(list.at(index).QName, QString::fromLatin1(name));
    }
}

TEST_F(ShapeListTest, NewNameLooksOnlyAtTheShapesBeforeTheGivenCount)
{
    create(qsLine);
    create(qsLine);
    // With Line1 and Line2 present, a count of 1 sees only Line1, so 2 looks free; a count of 0
    // sees nothing, so 1 is free.
    EXPECT_EQ(list.NewQName(qsLine, 1), QStringLiteral("Line2"));
    EXPECT_EQ(list.NewQName(qsLine, 2), QStringLiteral("Line3"));
    EXPECT_EQ(list.NewQName(qsLine, 0), QStringLiteral("Line1"));
}

TEST_F(ShapeListTest, NewShapeIsTheOnlySelectedAndCurrent)
{
    create(qsRectangle);
    const int index = create(qsEllipse);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(list.QShapeIndex, 1);
    // Creating a shape unselects the others.
    EXPECT_FALSE(list.at(0).QFocused);
    EXPECT_TRUE(list.at(1).QFocused);
    EXPECT_EQ(list.current(), &list.at(1));
}

TEST_F(ShapeListTest, DrawnShapesStartUnselectedAtThePress)
{
    for (TQShapeType kind : {qsPencil, qsBezier, qsPolygon}) {
        // Freehand and point-by-point kinds start with just the pressed point and unselected; a
        // fill starts selected with a zero-size box at the press.
        const int index = create(kind, 12, 34);
        EXPECT_FALSE(list.at(index).QFocused);
        EXPECT_EQ(list.at(index).QPoints, (TPointArr{{12, 34}}));
    }
    const int fill = create(qsFill, 5, 6);
    EXPECT_TRUE(list.at(fill).QFocused);
    EXPECT_EQ(list.at(fill).QRect, (EdgeRect{5, 6, 5, 6}));
}

TEST_F(ShapeListTest, ScrolledViewMovesOnlyShapesWithDefaultPoints)
{
    const int rectangle = create(qsRectangle, 0, 0, QPoint(1000, 500));
    // Default corners (80, 70) and (230, 220) are shifted by the origin (1000, 500).
    EXPECT_EQ(list.at(rectangle).QRect, (EdgeRect{1080, 570, 1230, 720}));
    const int pencil = create(qsPencil, 7, 8, QPoint(1000, 500));
    // A pencil starts at the press itself, so the origin is not added.
    EXPECT_EQ(list.at(pencil).QPoints, (TPointArr{{7, 8}}));
}

TEST_F(ShapeListTest, HitTestPrefersTheTopShapeAndExcludesRightAndBottomEdges)
{
    // The frame is the box (80, 70, 230, 220) grown by the handle distance 5 on each side.
    create(qsRectangle); // frame (75, 65, 235, 225)
    create(qsRectangle);
    list.at(1).Move(100, 0); // frame (175, 65, 335, 225)
    // Where frames overlap, the later shape (on top) wins.
    EXPECT_EQ(list.QShapeAt(200, 100), 1);
    EXPECT_EQ(list.QShapeAt(100, 100), 0);
    EXPECT_EQ(list.QShapeAt(335, 100), -1);
    EXPECT_EQ(list.QShapeAt(300, 225), -1);
    EXPECT_EQ(list.QShapeAt(334, 224), 1);
}

TEST_F(ShapeListTest, RotatedShapeIsHitWhereItIsShown)
{
    create(qsRectangle);
    list.at(0).QPoints = {QPoint(100, 100), QPoint(300, 140)};
    list.at(0).CreateRect(); // centre (200, 120)
    list.at(0).QAngle = static_cast<float>(std::numbers::pi / 2);
    // Relative to the centre, (200, 40) is (0, −80); the quarter turn maps it to (−80, 0), which
    // is (120, 120) in the shape's own frame (95, 95, 305, 145).
    EXPECT_EQ(list.RotateQPoint(0, QPoint(200, 40)), QPoint(120, 120));
    EXPECT_EQ(list.QShapeAt(200, 40), 0);
    // (290, 120) maps to (200, 30), above the frame, so it misses; (200, 200) maps to (280, 120),
    // inside.
    EXPECT_EQ(list.QShapeAt(290, 120), -1);
    EXPECT_EQ(list.QShapeAt(200, 200), 0);
}

TEST_F(ShapeListTest, RotateQPointUsesTheStoredCentre)
{
    create(qsLine);
    TQShape& line = list.at(0);
    // A new line has angle 0, so points come back unchanged.
    EXPECT_EQ(list.RotateQPoint(0, QPoint(9, 9)), QPoint(9, 9));
    line.QIsCenter = false;
    line.QCenter = QPoint(0, 0);
    line.QAngle = static_cast<float>(std::numbers::pi);
    // With the centre fixed at the origin, a half turn negates both coordinates.
    EXPECT_EQ(list.RotateQPoint(0, QPoint(10, 20)), QPoint(-10, -20));
    line.QAngle = std::numeric_limits<float>::quiet_NaN();
    // A NaN angle and an index with no shape both return the point as given.
    EXPECT_EQ(list.RotateQPoint(0, QPoint(10, 20)), QPoint(10, 20));
    EXPECT_EQ(list.RotateQPoint(5, QPoint(1, 2)), QPoint(1, 2));
}

TEST_F(ShapeListTest, CountingAndClearingTheSelection)
{
    create(qsLine);
    create(qsLine);
    create(qsLine);
    list.at(0).QFocused = true;
    list.CountQFocused();
    EXPECT_EQ(list.QFocusedCount, 2);
    EXPECT_EQ(list.QFocusedIndex, 2);
    list.UnfocusQShapes();
    list.CountQFocused();
    EXPECT_EQ(list.QFocusedCount, 0);
    EXPECT_EQ(list.QFocusedIndex, -1);
}

TEST_F(ShapeListTest, FreeQShapesLeavesNoIndexIntoTheEmptyList)
{
    create(qsLine);
    list.CountQFocused();
    list.FreeQShapes();
    EXPECT_TRUE(list.isEmpty());
    // Clearing must reset every index so that none points into the empty list.
    EXPECT_EQ(list.QShapeIndex, -1);
    EXPECT_EQ(list.QFocusedCount, 0);
    EXPECT_EQ(list.QFocusedIndex, -1);
    EXPECT_EQ(list.current(), nullptr);
}

TEST_F(ShapeListTest, StructuralChangesFollowTheCurrentShape)
{
    create(qsLine);
    create(qsEllipse);
    create(qsPie); // current: index 2
    list.move(2, 0);
    // The current shape moves from 2 to 0 and the index follows it; removing the shape after it
    // leaves the index at 0.
    EXPECT_EQ(list.QShapeIndex, 0);
    EXPECT_EQ(list.at(0).ShapeType(), qsPie);
    list.removeAt(1);
    EXPECT_EQ(list.QShapeIndex, 0);
    const std::unique_ptr<TQShape> taken = list.takeAt(0);
    EXPECT_EQ(taken->ShapeType(), qsPie);
    // Taking the current shape hands its ownership to the caller and leaves no current index.
    EXPECT_EQ(list.QShapeIndex, -1);
    EXPECT_EQ(list.count(), 1);
}

TEST_F(ShapeListTest, MoveKeepsTheCurrentIndexOnTheMovedShapeInsideTheList)
{
    struct Case {
        int current;
        int from;
        int to;
        TQShapeType currentKind;
        int expectedIndex;
    };
    const Case cases[] = {
        {0, 0, 10, qsLine, 2},   // past the end: the shape goes last
        {2, 2, -5, qsPie, 0},    // before the start: the shape goes first
        {1, 0, 2, qsEllipse, 0}, // another shape moves past the current one
        {1, 3, 0, qsEllipse, 1}, // no shape at From: nothing moves
        {1, -1, 0, qsEllipse, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // Each case rebuilds the same three shapes; the current index is then set directly.
        list.FreeQShapes();
        create(qsLine);
        create(qsEllipse);
        create(qsPie);
        list.QShapeIndex = c.current;
        list.move(c.from, c.to);
        ASSERT_EQ(list.count(), 3);
        EXPECT_EQ(list.QShapeIndex, c.expectedIndex);
        ASSERT_NE(list.current(), nullptr);
        EXPECT_EQ(list.current()->ShapeType(), c.currentKind);
    }
}

} // namespace
