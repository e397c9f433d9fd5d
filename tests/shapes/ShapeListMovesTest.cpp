/*
 * Checks ShapeListMoves on lists of rectangles named by single letters, with selections written as
 * patterns where 'x' marks a selected shape and '.' one that is not. Each move takes the list and
 * a selection list of the same length and rearranges both, so the marks stay with their shapes.
 * The tests compare the resulting order of names and the pattern after each move. They also check
 * the current index, the focus count, and which buttons a selection enables.
 */
#include "shapes/ShapeListMoves.h"
#include "shapes/TQShapeList.h"

#include <gtest/gtest.h>

namespace {

// Shapes named A, B, C, ... in drawing order (A at the back).
class ShapeListMovesTest : public ::testing::Test {
protected:
    void make(const QString& names)
    {
        for (QChar name : names) {
            // Each new shape becomes current, so current() names the one just made.
            list.CreateQShape(0, 0, qsRectangle, 1.0f, {}, init);
            list.current()->QName = QString(name);
        }
    }

    QString order() const
    {
        QString result;
        for (int i = 0; i < list.count(); ++i)
            result += list.at(i).QName;
        return result;
    }

    // Any character other than 'x' counts as unselected.
    static QList<bool> marks(const QString& pattern)
    {
        QList<bool> result;
        for (QChar c : pattern)
            result.append(c == u'x');
        return result;
    }

    static QString pattern(const QList<bool>& selected)
    {
        QString result;
        for (bool s : selected)
            result += s ? u'x' : u'.';
        return result;
    }

    InitShapeProperties init;
    TQShapeList list;
};

TEST_F(ShapeListMovesTest, Moves)
{
    struct Case {
        const char* name;
        void (*move)(TQShapeList&, QList<bool>&);
        QString selected;
        QString order;
        QString selectedAfter;
    };
    using namespace ShapeListMoves;
    // For example, forward with x...x moves A one step up, past B, while E is already at the front
    // and stays, giving BACDE with marks .x..x.
    const Case cases[] = {
        {"front of A and B", toFront, "xx...", "CDEAB", "...xx"},
        {"front non-adjacent", toFront, "x.x..", "BDEAC", "...xx"},
        {"front already there", toFront, "...xx", "ABCDE", "...xx"},
        {"back non-adjacent", toBack, ".x.x.", "BDACE", "xx..."},
        {"back already there", toBack, "x....", "ABCDE", "x...."},
        {"forward non-adjacent", forward, "x.x..", "BADCE", ".x.x."},
        {"forward block", forward, ".xx..", "ADBCE", "..xx."},
        {"forward with the front selected", forward, "x...x", "BACDE", ".x..x"},
        {"backward non-adjacent", backward, "..x.x", "ACBED", ".x.x."},
        {"backward block", backward, "..xx.", "ACDBE", ".xx.."},
        {"backward with the back selected", backward, "xx..x", "ABCED", "xx.x."},
    };
    for (const Case& c : cases) {
        // Emptied before each case so that every case starts from ABCDE.
        list.FreeQShapes();
        make("ABCDE");
        QList<bool> selected = marks(c.selected);
        c.move(list, selected);
        EXPECT_EQ(order(), c.order) << c.name;
        EXPECT_EQ(pattern(selected), c.selectedAfter) << c.name;
    }
}

TEST_F(ShapeListMovesTest, MovesKeepTheCurrentShape)
{
    make("ABC");
    list.QShapeIndex = 0;
    QList<bool> selected = marks("x..");
    ShapeListMoves::toFront(list, selected);
    // The current index follows A from the back to the front.
    ASSERT_EQ(list.QShapeIndex, 2);
    EXPECT_EQ(list.current()->QName, QStringLiteral("A"));
}

TEST_F(ShapeListMovesTest, RemoveSelectAndButtons)
{
    make("ABCD");
    QList<bool> selected = marks("x.x.");
    ShapeListMoves::remove(list, selected);
    EXPECT_EQ(order(), QStringLiteral("BD"));
    // Removing leaves no current shape and nothing focused.
    EXPECT_EQ(list.QShapeIndex, -1);
    EXPECT_EQ(list.QFocusedCount, 0);

    ShapeListMoves::select(list, marks("xx"));
    EXPECT_EQ(list.QFocusedCount, 2);
    // Selecting makes the last selected shape current.
    EXPECT_EQ(list.QShapeIndex, 1);

    selected = marks("xx");
    ShapeListMoves::remove(list, selected);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.QShapeIndex, -1);

    struct Case {
        QString selected;
        bool select, front, back;
    };
    // Select and Delete need any selection. Front and Up are off when the front (last) shape is
    // selected, and Back and Down when the back (first) one is, so x.x turns all four off.
    const Case cases[] = {
        {"", false, false, false},  {"...", false, false, false}, {"..x", true, false, true},
        {"x..", true, true, false}, {".x.", true, true, true},    {"x.x", true, false, false},
    };
    for (const Case& c : cases) {
        const ShapeListMoves::Buttons b = ShapeListMoves::buttonsFor(marks(c.selected));
        EXPECT_EQ(b.Select, c.select) << c.selected.toStdString();
        EXPECT_EQ(b.Delete, c.select) << c.selected.toStdString();
        EXPECT_EQ(b.Front, c.front) << c.selected.toStdString();
        EXPECT_EQ(b.Up, c.front) << c.selected.toStdString();
        EXPECT_EQ(b.Back, c.back) << c.selected.toStdString();
        EXPECT_EQ(b.Down, c.back) << c.selected.toStdString();
    }
}

} // namespace
