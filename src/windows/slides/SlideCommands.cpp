/*
 * Runs the Photo menu's slide manager, slide show and full-screen view. The actions reach the
 * click slots. SlideShowItemClick gets options from TSlideForm, then asks Show, a SlideShow that
 * holds this object as its SlideScreen, to start. If it starts, the screen window opens and Timer
 * runs in timer mode. Show calls back into slideCount and ShowSlide, which take slides from the
 * saved slide list (isList) or from the folder's thumbnails. Timer ticks and keys go to Show, and
 * a Close step closes the window, whose closed signal stops Timer.
 */
#include "slides/SlideCommands.h"

#include "browser/FolderModel.h"
#include "image/Document.h"
#include "names/NativeNames.h"
#include "seams/DocumentContext.h"
#include "slides/SlidePaths.h"
#include "slides/TScreenForm.h"
#include "slides/TSlideForm.h"
#include "slides/TSlideManForm.h"
#include "state/ProgramState.h"

#include <QAction>
#include <QFileInfo>
#include <QWidget>

SlideCommands::SlideCommands(DocumentContext& context, const FolderModel& folder, Windows windows)
    : context_(context)
    , folder_(folder)
    , windows_(windows)
{
    connect(&Timer, &QTimer::timeout, this, &SlideCommands::TimerTimer);
    connect(&windows_.screen, &TScreenForm::keyPressed, this, &SlideCommands::FormKeyDown);
    connect(&windows_.screen, &TScreenForm::closed, this, &SlideCommands::FormClose);
    // Each radio click in the slide form sets Show.IsTimer at once, while the dialog is still open
    // and before the options are stored.
    connect(&windows_.slideForm, &TSlideForm::timerChosen, this, [this](bool isTimer) { Show.IsTimer = isTimer; });
}

void SlideCommands::connectActions(const Actions& actions)
{
    // Kept for updateActions; until this runs all three pointers are null and updateActions does
    // nothing.
    actions_ = actions;
    connect(actions.SlideManItem, &QAction::triggered, this, &SlideCommands::SlideManItemClick);
    connect(actions.SlideShowItem, &QAction::triggered, this, &SlideCommands::SlideShowItemClick);
    connect(actions.FullScreenItem, &QAction::triggered, this, &SlideCommands::FullScreenItemClick);
}

bool SlideCommands::hasSlides() const
{
    return !context_.state().Slides.isEmpty() || folder_.count() > 0;
}

void SlideCommands::updateActions(bool imageShown)
{
    if (actions_.SlideShowItem == nullptr)
        return;
    actions_.SlideManItem->setEnabled(true);
    actions_.SlideShowItem->setEnabled(hasSlides());
    actions_.FullScreenItem->setEnabled(imageShown);
}

void SlideCommands::SlideManItemClick()
{
    windows_.manager.runModal();
    context_.commandsChanged();
}

void SlideCommands::SlideShowItemClick()
{
    if (!windows_.slideForm.runModal())
        return;
    const SlideShowOptions& options = context_.state().SlideShow;
    const bool timerMode = options.ControlIndex == SlideShowOptions::Timer;
    // Show gets the chosen mode, whether the non-empty slide list is used, and the folder's
    // current thumbnail; on false nothing is shown and Timer stays idle.
    if (!Show.start(timerMode, !context_.state().Slides.isEmpty(), folder_.current()))
        return;
    // The screen window must have a parent widget; its screen is the one the show covers.
    windows_.screen.showOn(*windows_.screen.parentWidget());
    // Show.IsTimer, not timerMode, decides; the interval is in seconds and QTimer wants
    // milliseconds, so 3 becomes 3000.
    if (Show.IsTimer) {
        Timer.setInterval(options.Interval * 1000);
        Timer.start();
    }
}

void SlideCommands::FullScreenItemClick()
{
    Document& doc = context_.document();
    const QFileInfo file(doc.FileName);
    // The document is composed to the screen's device pixels; the caption is its readable file
    // name only when it has a name whose path is not Missing, otherwise empty.
    windows_.screen.showPicture(doc.composedToFit(windows_.screen.screenBox()),
                                !doc.FileName.isEmpty() && pathKind(doc.FileName) != PathKind::Missing
                                    ? readableFileName(file.fileName())
                                    : QString());
    if (doc.animated())
        windows_.screen.playAnimation(doc.FileName);
    windows_.screen.showOn(*windows_.screen.parentWidget());
}

void SlideCommands::TimerTimer()
{
    // Only a Close step needs action here; closing the window emits closed, which stops Timer in
    // FormClose.
    if (Show.TimerTimer() == SlideShow::Step::Close)
        windows_.screen.close();
}

void SlideCommands::FormKeyDown(int key)
{
    if (Show.FormKeyDown(key) == SlideShow::Step::Close)
        windows_.screen.close();
}

void SlideCommands::FormClose()
{
    // Reached through the screen's closed signal, so every way of closing the window stops the
    // timer.
    Timer.stop();
}

int SlideCommands::slideCount(bool isList) const
{
    return isList ? int(context_.state().Slides.Entries.size()) : folder_.count();
}

QString SlideCommands::slidePath(bool isList, int index) const
{
    // An index outside the slides, e.g. -1 or the count itself, gives an empty path, which callers
    // treat as no slide.
    if (index < 0 || index >= slideCount(isList))
        return {};
    if (!isList)
        return folder_.file(index);
    const SlideList& slides = context_.state().Slides;
    return slideFilePath(slides.Folder, slides.Entries[index]);
}

void SlideCommands::ShowSlide(bool isList, int index)
{
    const QString path = slidePath(isList, index);
    // A missing path or one that is not a file leaves the previous slide on screen.
    if (path.isEmpty() || pathKind(path) != PathKind::File)
        return;
    // A listed slide is captioned with its list entry, a folder slide with its bare file name.
    windows_.screen.showFile(
        path, readableFileName(isList ? context_.state().Slides.Entries[index] : QFileInfo(path).fileName()));
    QStringList ahead;
    // The next and the previous slide are decoded ahead for either direction; at slide 0 of 5 only
    // slide 1 is queued, since slide -1 yields an empty path.
    for (const int near : {index + 1, index - 1}) {
        const QString file = slidePath(isList, near);
        if (!file.isEmpty())
            ahead << file;
    }
    windows_.screen.decodeAhead(ahead);
}
