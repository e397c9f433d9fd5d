/*
 * Holds the points a property window edits, with a current row, and applies the grid's add, delete
 * and move buttons to them. load must come first. After that, row_ is -1 only while the list is
 * empty, and each handler leaves it on a valid row. ButtonEnable reports the same conditions the
 * click handlers check, so an enabled button always changes something.
 */
#include "shapes/PointGrid.h"

#include <algorithm>

void PointGrid::load(const TPointArr& points, bool canAddPoints)
{
    points_ = points;
    canAdd_ = canAddPoints;
    row_ = points_.isEmpty() ? -1 : 0;
}

void PointGrid::setCurrentRow(int row)
{
    if (row >= 0 && row < rowCount())
        row_ = row;
}

void PointGrid::setCell(int row, int column, int value)
{
    if (row < 0 || row >= rowCount())
        return;
    if (column == 0)
        points_[row].setX(value);
    else if (column == 1)
        points_[row].setY(value);
}

void PointGrid::AddButtonClick()
{
    if (!canAdd_)
        return;
    // With no current row, which means an empty list, the point goes at the end. For example, with
    // rows 0..2 and row 1 current, the new point is inserted at 2.
    const int at = hasCurrent() ? row_ + 1 : rowCount();
    points_.insert(at, QPoint(0, 0));
    row_ = at;
}

void PointGrid::DeleteButtonClick()
{
    if (!canAdd_ || rowCount() <= 1 || !hasCurrent())
        return;
    points_.removeAt(row_);
    // The same index now holds the next row, unless the last row was removed: deleting row 2 of 3
    // leaves row 1 current.
    row_ = std::min(row_, rowCount() - 1);
}

void PointGrid::moveRow(int from, int to)
{
    // QList::move shifts the rows in between by one, and the moved point becomes current, so the
    // selection follows it.
    points_.move(from, to);
    row_ = to;
}

void PointGrid::StartButtonClick()
{
    if (hasCurrent() && row_ > 0)
        moveRow(row_, 0);
}

void PointGrid::UpButtonClick()
{
    if (hasCurrent() && row_ > 0)
        moveRow(row_, row_ - 1);
}

void PointGrid::DownButtonClick()
{
    if (hasCurrent() && row_ < rowCount() - 1)
        moveRow(row_, row_ + 1);
}

void PointGrid::EndButtonClick()
{
    if (hasCurrent() && row_ < rowCount() - 1)
        moveRow(row_, rowCount() - 1);
}

PointGrid::Buttons PointGrid::ButtonEnable() const
{
    Buttons b;
    b.Add = canAdd_;
    b.Delete = canAdd_ && rowCount() > 1;
    b.Start = hasCurrent() && row_ > 0;
    b.Up = b.Start;
    b.Down = hasCurrent() && row_ < rowCount() - 1;
    b.End = b.Down;
    return b;
}
