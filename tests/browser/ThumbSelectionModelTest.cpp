/*
 * Tests a selection model over a row of thumbnails: plain, Ctrl and Shift clicks, a click on an
 * empty view, and removal of a thumbnail. Each case builds a fresh model with reset, sets the
 * modifiers in ThumbShift, then calls SetSelected once per press. The results are read straight
 * from the public fields ThumbSelection, ThumbAnchor and Selected, and from singleSelection(), so
 * these tests fix how those values change together.
 */
#include "browser/ThumbSelectionModel.h"

#include <gtest/gtest.h>

namespace {

// Turns 0/1 digits into selection flags so expected rows read as bit patterns, e.g. {0, 1, 0}
// gives false, true, false.
QList<bool> flags(std::initializer_list<int> bits)
{
    QList<bool> result;
    for (int b : bits)
        result << (b != 0);
    return result;
}

struct Press {
    Qt::KeyboardModifiers modifiers;
    int number;
};

struct Case {
    const char* name;
    std::vector<Press> presses;
    QList<bool> selection;
    int anchor;
    int selected;
    // In these cases singleSelection() is expected to give the one flagged index, and -1 when two
    // or more are flagged or none are.
    int single;
};

TEST(ThumbSelectionModel, ClicksWithModifiers)
{
    // Default-constructed modifiers stand for a plain click with no key held.
    const Qt::KeyboardModifiers none;
    const Case cases[] = {
        {"click selects only it", {{none, 1}, {none, 3}}, flags({0, 0, 0, 1, 0}), 3, 3, 3},
        {"ctrl adds", {{none, 1}, {Qt::ControlModifier, 3}}, flags({0, 1, 0, 1, 0}), 3, 3, -1},
        {"ctrl removes",
         {{none, 1}, {Qt::ControlModifier, 3}, {Qt::ControlModifier, 1}},
         flags({0, 0, 0, 1, 0}),
         3,
         1,
         3},
        {"shift from the anchor", {{none, 1}, {Qt::ShiftModifier, 3}}, flags({0, 1, 1, 1, 0}), 3, 3, -1},
        {"shift backwards", {{none, 3}, {Qt::ShiftModifier, 0}}, flags({1, 1, 1, 1, 0}), 0, 0, -1},
        {"shift on the anchor does nothing", {{none, 2}, {Qt::ShiftModifier, 2}}, flags({0, 0, 1, 0, 0}), 2, 2, 2},
        {"shift without anchor toggles one", {{Qt::ShiftModifier, 2}}, flags({0, 0, 1, 0, 0}), 2, 2, 2},
        {"empty space clears", {{none, 1}, {Qt::ControlModifier, 2}, {none, -1}}, flags({0, 0, 0, 0, 0}), -1, -1, -1},
        {"out of range is empty space", {{none, 1}, {none, 9}}, flags({0, 0, 0, 0, 0}), -1, -1, -1},
    };
    // Each case gets its own model of five thumbnails, so no flags or anchor carry over from one
    // case to the next.
    for (const Case& c : cases) {
        ThumbSelectionModel model;
        model.reset(5);
        for (const Press& p : c.presses) {
            // The modifiers reach SetSelected through this field, not as an argument, so the field
            // is set before each press.
            model.ThumbShift = p.modifiers;
            // Every press is expected to return true, including -1 and 9, which act as clicks on
            // empty space.
            EXPECT_TRUE(model.SetSelected(p.number)) << c.name;
        }
        EXPECT_EQ(model.ThumbSelection, c.selection) << c.name;
        EXPECT_EQ(model.ThumbAnchor, c.anchor) << c.name;
        // In "ctrl removes" Selected follows the last press (1) even though that press unflagged
        // it, while the anchor stays on 3.
        EXPECT_EQ(model.Selected, c.selected) << c.name;
        EXPECT_EQ(model.singleSelection(), c.single) << c.name;
    }
}

TEST(ThumbSelectionModel, EmptyViewRaisesNothing)
{
    ThumbSelectionModel model;
    model.reset(0);
    // With no thumbnails, index 0 is out of range: the call returns false and Selected stays at
    // -1.
    EXPECT_FALSE(model.SetSelected(0));
    EXPECT_EQ(model.Selected, -1);
}

TEST(ThumbSelectionModel, RemovingKeepsFlagsWithTheirThumbnails)
{
    ThumbSelectionModel model;
    model.reset(4);
    model.mark(1);
    model.mark(3);
    // Thumbnails 1 and 3 are flagged; removing 2 shifts the flag of 3 down to index 2, so the row
    // becomes {0, 1, 1}.
    model.removeAt(2);
    EXPECT_EQ(model.ThumbSelection, flags({0, 1, 1}));
    EXPECT_EQ(model.ThumbAnchor, 2);
    model.selectAll();
    EXPECT_EQ(model.selectedCount(), 3);
    // selectAll flags all three remaining thumbnails and is expected to leave the anchor where
    // removal put it.
    EXPECT_EQ(model.ThumbAnchor, 2);
}

} // namespace
