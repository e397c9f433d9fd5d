/*
 * Keeps the slide show's position and mode and drives the screen through SlideScreen. start shows
 * the first slide, each timer tick shows the next until the count runs out, and keys step within
 * the current count.
 */
#include "slides/SlideShow.h"

#include <algorithm>

bool SlideShow::start(bool timerMode, bool listHasEntries, int selectedThumbnail)
{
    IsTimer = timerMode;
    IsList = listHasEntries;
    // A list show always starts at 0. Otherwise -1 for no selected thumbnail fails before anything
    // is shown.
    Slide = IsList ? 0 : selectedThumbnail;
    if (Slide < 0)
        return false;
    screen_.ShowSlide(IsList, Slide);
    // Timer mode steps past the shown slide, so the first tick shows the second one.
    if (IsTimer)
        ++Slide;
    return true;
}

SlideShow::Step SlideShow::TimerTimer()
{
    // The count is asked on every tick, so a list that shrinks mid-show closes the show early.
    if (Slide >= screen_.slideCount(IsList))
        return Step::Close;
    screen_.ShowSlide(IsList, Slide);
    ++Slide;
    return Step::Shown;
}

SlideShow::Step SlideShow::FormKeyDown(int key)
{
    if (IsTimer)
        return Step::Close;
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return Step::Close;
    // The list or the folder may have shrunk since the show that left Slide behind.
    const int count = screen_.slideCount(IsList);
    if (count == 0)
        return Step::Shown;
    // Slide 7 with only 5 slides left comes back to 4. Right then stays on 4, and Left goes to 3.
    Slide = std::min(Slide, count - 1);
    if (key == Qt::Key_Left && Slide > 0)
        --Slide;
    else if (key == Qt::Key_Right && Slide < count - 1)
        ++Slide;
    screen_.ShowSlide(IsList, Slide);
    return Step::Shown;
}
