#pragma once

#include "shapes/TQShape.h"

// The rows of the coordinate grid of a property window: the points being edited and the
// current row. Rows are 0-based here; nothing reaches a shape before it is applied.
class PointGrid {
public:
    struct Buttons {
        bool Add = false;
        bool Delete = false;
        bool Start = false;
        bool Up = false;
        bool Down = false;
        bool End = false;
    };

    void load(const TPointArr& points, bool canAddPoints);

    const TPointArr& points() const { return points_; }
    int rowCount() const { return static_cast<int>(points_.size()); }
    int currentRow() const { return row_; }
    void setCurrentRow(int row);
    // Column 0 is X, 1 is Y; a row or column outside the grid is ignored.
    void setCell(int row, int column, int value);

    // A point (0, 0) after the current row, then current.
    void AddButtonClick();
    // Removes the current row while more than one is left.
    void DeleteButtonClick();
    void StartButtonClick();
    void UpButtonClick();
    void DownButtonClick();
    void EndButtonClick();

    Buttons ButtonEnable() const;

private:
    bool hasCurrent() const { return row_ >= 0 && row_ < rowCount(); }
    void moveRow(int from, int to);

    TPointArr points_;
    int row_ = -1;
    bool canAdd_ = false;
};
