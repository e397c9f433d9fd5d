#pragma once

#include <QList>
#include <Qt>

// The selection of the thumbnail view as plain logic: one flag per thumbnail, the modifiers of
// the last mouse press, the anchor of Shift ranges and the current index.
class ThumbSelectionModel {
public:
    QList<bool> ThumbSelection;
    Qt::KeyboardModifiers ThumbShift;
    int ThumbAnchor = -1;
    int Selected = -1;

    int count() const { return int(ThumbSelection.size()); }
    int selectedCount() const;
    // The one selected thumbnail, or -1 when none or several are selected.
    int singleSelection() const;

    // A new file list of `count` thumbnails: nothing selected, no modifiers, no anchor.
    void reset(int count);
    // The view's selection operation. Returns false (and changes nothing) with no thumbnails;
    // otherwise the view raises its change event.
    bool SetSelected(int number);
    void selectAll();
    void clearSelection();
    void append();
    void removeAt(int index);
    // Marks one thumbnail selected and makes it the anchor (after a paste).
    void mark(int index);

private:
    void toggle(int index);
};
