#pragma once

#include <QList>
#include <QStringList>

// The slide manager's list as its edits see it: the entries and, per entry, whether it is
// selected. Every edit keeps the two the same length.
struct SlideListEdits {
    QStringList entries;
    QList<bool> selected;

    int selectedCount() const;

    // Alphabetical ignoring letter case, in the locale's collation; a selection moves with its entry.
    void Sort();
    // The selected entries, in their order, go to the start (end); exactly they stay selected.
    void Start();
    void End();
    // Each selected entry swaps with its neighbour before (after) it, scanning away from that
    // edge, so a selected block moves one place as a block.
    void Up();
    void Down();
    void Delete();
};

// Which of the slide manager's buttons may act now.
struct SlideButtonStates {
    bool load = false;
    bool save = false;
    bool saveAs = false;
    bool sort = false;
    bool start = false;
    bool up = false;
    bool down = false;
    bool end = false;
    bool remove = false;
};

SlideButtonStates ButtonEnable(const SlideListEdits& list, bool isModify, int thumbnailCount);
