/*
 * Keeps one selection flag per thumbnail, together with the anchor and the current index, and
 * applies clicks with their modifiers. SetSelected works through toggle, which moves the anchor to
 * each thumbnail it newly selects. removeAt shifts the anchor and the current index so they follow
 * the list.
 */
#include "browser/ThumbSelectionModel.h"

#include <algorithm>

int ThumbSelectionModel::selectedCount() const
{
    return int(std::count(ThumbSelection.begin(), ThumbSelection.end(), true));
}

int ThumbSelectionModel::singleSelection() const
{
    if (selectedCount() != 1)
        return -1;
    // Exactly one flag is set, so the first true entry is the one.
    return int(std::find(ThumbSelection.begin(), ThumbSelection.end(), true) - ThumbSelection.begin());
}

void ThumbSelectionModel::reset(int count)
{
    ThumbSelection = QList<bool>(count, false);
    ThumbShift = {};
    ThumbAnchor = -1;
    Selected = -1;
}

bool ThumbSelectionModel::SetSelected(int number)
{
    if (count() == 0)
        return false;
    // An out-of-range number clears the current index, and without modifiers it also clears the
    // selection.
    if (number < 0 || number >= count())
        number = -1;
    if (!(ThumbShift & (Qt::ShiftModifier | Qt::ControlModifier)))
        clearSelection();
    if (number != -1) {
        // Shift toggles each thumbnail after the anchor up to and including `number`, leaving the
        // anchor itself unchanged: anchor 2 and number 5 toggle 3, 4 and 5. Without an anchor,
        // Shift acts like Ctrl.
        if ((ThumbShift & Qt::ShiftModifier) && ThumbAnchor >= 0) {
            const int step = number > ThumbAnchor ? 1 : -1;
            for (int i = ThumbAnchor; i != number;) {
                i += step;
                toggle(i);
            }
        } else {
            toggle(number);
        }
    }
    Selected = number;
    return true;
}

void ThumbSelectionModel::toggle(int index)
{
    ThumbSelection[index] = !ThumbSelection[index];
    // Deselecting a thumbnail keeps the old anchor.
    if (ThumbSelection[index])
        ThumbAnchor = index;
}

void ThumbSelectionModel::selectAll()
{
    std::fill(ThumbSelection.begin(), ThumbSelection.end(), true);
    // On an empty list the anchor becomes -1.
    ThumbAnchor = count() - 1;
}

void ThumbSelectionModel::clearSelection()
{
    std::fill(ThumbSelection.begin(), ThumbSelection.end(), false);
    ThumbAnchor = -1;
}

void ThumbSelectionModel::append()
{
    ThumbSelection.append(false);
}

void ThumbSelectionModel::removeAt(int index)
{
    ThumbSelection.removeAt(index);
    // The anchor and the current index shift down past the removed thumbnail. If the last of 3 is
    // current (index 2) and is removed, count becomes 2, so Selected drops to 1.
    if (ThumbAnchor == index)
        ThumbAnchor = -1;
    else if (ThumbAnchor > index)
        --ThumbAnchor;
    // The current index stays with its thumbnail; the removed one's passes to the thumbnail after it.
    if (Selected > index || Selected >= count())
        --Selected;
}

void ThumbSelectionModel::mark(int index)
{
    ThumbSelection[index] = true;
    ThumbAnchor = index;
}
