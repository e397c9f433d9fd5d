/*
 * Reorders, deletes and sorts the slide manager's entries, keeping each selection flag beside its
 * entry. ButtonEnable turns a list's size and selection into the buttons that may act.
 */
#include "slides/SlideListEdits.h"

#include <QCollator>

#include <algorithm>
#include <numeric>
#include <vector>

int SlideListEdits::selectedCount() const
{
    return int(std::count(selected.begin(), selected.end(), true));
}

void SlideListEdits::Sort()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<int> order(size_t(entries.size()));
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices rather than strings lets entries and flags be rebuilt in the same order.
    // stable_sort keeps equal names in their previous order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return collator.compare(entries[a], entries[b]) < 0; });
    SlideListEdits sorted;
    for (int i : order) {
        sorted.entries << entries[i];
        sorted.selected << selected[i];
    }
    *this = sorted;
}

void SlideListEdits::Start()
{
    SlideListEdits moved;
    // Two passes, the selected first: [a*, b, c*] becomes [a*, c*, b]. End's reversed passes give
    // [b, a*, c*].
    for (bool takeSelected : {true, false})
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (selected[i] == takeSelected) {
                moved.entries << entries[i];
                moved.selected << takeSelected;
            }
    *this = moved;
}

void SlideListEdits::End()
{
    SlideListEdits moved;
    for (bool takeSelected : {false, true})
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (selected[i] == takeSelected) {
                moved.entries << entries[i];
                moved.selected << takeSelected;
            }
    *this = moved;
}

void SlideListEdits::Up()
{
    // Scanning up from index 1 moves a block with no gap: in [a, b*, c*] index 1 swaps first, then
    // index 2, giving [b*, c*, a]. ButtonEnable offers Up only when the first entry is not
    // selected.
    for (qsizetype i = 1; i < entries.size(); ++i)
        if (selected[i]) {
            entries.swapItemsAt(i - 1, i);
            selected.swapItemsAt(i - 1, i);
        }
}

void SlideListEdits::Down()
{
    // Starting at n−2 the last entry never swaps past the end. With fewer than two entries the
    // loop does not run.
    for (qsizetype i = entries.size() - 2; i >= 0; --i)
        if (selected[i]) {
            entries.swapItemsAt(i, i + 1);
            selected.swapItemsAt(i, i + 1);
        }
}

void SlideListEdits::Delete()
{
    // Removing from the back leaves the indices still to be visited unshifted.
    for (qsizetype i = entries.size() - 1; i >= 0; --i)
        if (selected[i]) {
            entries.removeAt(i);
            selected.removeAt(i);
        }
}

SlideButtonStates ButtonEnable(const SlideListEdits& list, bool isModify, int thumbnailCount)
{
    const qsizetype n = list.entries.size();
    const int s = list.selectedCount();
    // Moving needs at least two entries and one selected. movable is checked first, so first() and
    // last() are reached only on a list of at least two.
    const bool movable = n >= 2 && s > 0;
    SlideButtonStates states;
    states.load = thumbnailCount > 0;
    states.save = isModify;
    states.saveAs = n > 0;
    states.sort = n > 1;
    states.start = states.up = movable && !list.selected.first();
    states.down = states.end = movable && !list.selected.last();
    states.remove = s > 0;
    return states;
}
