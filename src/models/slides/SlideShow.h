#pragma once

#include <Qt>

// Where a show's slides come from and go to: the slide list (folder and entries) or the
// thumbnails of the shown folder, and the full-screen window.
class SlideScreen {
public:
    virtual ~SlideScreen() = default;
    // The number of list entries (over the list) or of thumbnails.
    virtual int slideCount(bool isList) const = 0;
    // Shows slide `index`, or keeps the picture and caption on screen when it cannot.
    virtual void ShowSlide(bool isList, int index) = 0;
};

// The slide show's position and mode, and what the start, a timer tick and a key do with them.
// The values stay after a show ends; "Full Screen..." steps on from them.
class SlideShow {
public:
    explicit SlideShow(SlideScreen& screen)
        : screen_(screen)
    {
    }

    int Slide = 0;
    bool IsList = false;
    bool IsTimer = false;

    // Starts over the list when it has entries, else from the selected thumbnail (-1: none, and
    // no show starts). Shows the first slide; in timer mode Slide then points at the next one.
    bool start(bool timerMode, bool listHasEntries, int selectedThumbnail);

    enum class Step { Shown, Close };
    // TimerTimer: the next slide, or Close one interval after the last.
    Step TimerTimer();
    // FormKeyDown: any key closes in timer mode; otherwise Left and Right step, staying on the
    // first and last slide, and any other key closes. A Slide left beyond a list or folder that
    // has shrunk since comes back to its last slide.
    Step FormKeyDown(int key);

private:
    SlideScreen& screen_;
};
