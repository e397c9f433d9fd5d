/*
 * Checks the list edits behind the slide manager buttons on small lists written as words. parse
 * turns a string such as "A B* C" into the entries and selected flags, and show turns a list back
 * into that form. Each move, sort and delete is run on a parsed list and its shown result is
 * compared with the expected words. ButtonEnable is checked the same way, from a parsed list, a
 * modified flag and a thumbnail count.
 */
#include "slides/SlideListEdits.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// "A B* C" is the list [A, B, C] with B selected.
SlideListEdits parse(const QString& text)
{
    // entries and selected are filled in step, so index i of one always matches index i of the
    // other.
    SlideListEdits list;
    // SkipEmptyParts makes an empty string parse to an empty list rather than one empty entry.
    for (QString word : text.split(' ', Qt::SkipEmptyParts)) {
        const bool selected = word.endsWith('*');
        if (selected)
            word.chop(1);
        list.entries << word;
        list.selected << selected;
    }
    return list;
}

// Turns a list back into parse's format, so an empty list shows as "" and round trips with parse.
QString show(const SlideListEdits& list)
{
    QStringList words;
    for (qsizetype i = 0; i < list.entries.size(); ++i)
        words << list.entries[i] + (list.selected[i] ? "*" : "");
    return words.join(' ');
}

TEST(SlideListEdits, MovesKeepTheSelectedEntriesTogether)
{
    struct Case {
        const char* before;
        // A pointer to a no-argument member function, so one table can drive Start, End, Up, Down
        // and Delete alike.
        void (SlideListEdits::*edit)();
        const char* after;
    };
    // In the two Up and Down cases on "A B* C D* E", each selected entry steps past its unselected
    // neighbour on its own, giving "B* A D* C E" and "A C B* E D*". When the selection already
    // sits at the edge it moves toward, as in "A B C" with nothing selected, the list stays the
    // same.
    const Case cases[] = {
        {"A B* C D*", &SlideListEdits::Start, "B* D* A C"},
        {"A B* C D*", &SlideListEdits::End, "A C B* D*"},
        {"A B* C*", &SlideListEdits::Up, "B* C* A"},
        {"X A* B*", &SlideListEdits::Up, "A* B* X"},
        {"X A* B*", &SlideListEdits::Start, "A* B* X"},
        {"A* B* C", &SlideListEdits::Down, "C A* B*"},
        {"A B* C D* E", &SlideListEdits::Up, "B* A D* C E"},
        {"A B* C D* E", &SlideListEdits::Down, "A C B* E D*"},
        {"A B* C D*", &SlideListEdits::Delete, "A C"},
        {"A* B*", &SlideListEdits::Delete, ""},
        {"A B C", &SlideListEdits::Start, "A B C"},
        {"", &SlideListEdits::Up, ""},
        {"", &SlideListEdits::Down, ""},
    };
    for (const Case& c : cases) {
        SlideListEdits list = parse(c.before);
        // std::invoke calls the member pointer on list, the same as (list.*c.edit)().
        std::invoke(c.edit, list);
        EXPECT_EQ(show(list), c.after) << c.before;
    }
}

TEST(SlideListEdits, SortIgnoresLetterCaseAndKeepsSelections)
{
    SlideListEdits list = parse("b.jpg Img10.jpg* a.JPG C.jpg img2.jpg B.jpg*");
    list.Sort();
    // Equal names ignoring case keep their order.
    EXPECT_EQ(show(list), "a.JPG b.jpg B.jpg* C.jpg Img10.jpg* img2.jpg");
}

TEST(SlideListEdits, ButtonsFollowCountSelectionAndEdges)
{
    struct Case {
        const char* list;
        bool isModify;
        int thumbnails;
        SlideButtonStates expected; // load save saveAs sort start up down end remove
    };
    // Expected in these cases: load follows the thumbnail count, save follows isModify, saveAs
    // needs an entry, sort needs two entries. start and up need a selected entry that is not
    // first; down and end need one that is not last. In "A* B C*" the selection touches both ends,
    // so all four moves are off.
    const Case cases[] = {
        {"", false, 0, {false, false, false, false, false, false, false, false, false}},
        {"", true, 3, {true, true, false, false, false, false, false, false, false}},
        {"A*", false, 0, {false, false, true, false, false, false, false, false, true}},
        {"A B", false, 0, {false, false, true, true, false, false, false, false, false}},
        {"A* B", false, 0, {false, false, true, true, false, false, true, true, true}},
        {"A B*", false, 0, {false, false, true, true, true, true, false, false, true}},
        {"A B* C", false, 0, {false, false, true, true, true, true, true, true, true}},
        {"A* B C*", false, 0, {false, false, true, true, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        const SlideButtonStates s = ButtonEnable(parse(c.list), c.isModify, c.thumbnails);
        const SlideButtonStates& e = c.expected;
        // Both arrays list the fields in the same order as the comment on expected, so index i
        // names the same button in each.
        const bool got[] = {s.load, s.save, s.saveAs, s.sort, s.start, s.up, s.down, s.end, s.remove};
        const bool want[] = {e.load, e.save, e.saveAs, e.sort, e.start, e.up, e.down, e.end, e.remove};
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(got[i], want[i]) << c.list << " button " << i;
    }
}

} // namespace
