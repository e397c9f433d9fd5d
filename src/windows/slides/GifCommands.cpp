#include "slides/GifCommands.h"

#include "browser/FolderModel.h"
#include "jobs/JobRunner.h"
#include "seams/CommandContext.h"
#include "slides/SlidePaths.h"
#include "slides/TGIFForm.h"
#include "state/ProgramState.h"

#include <QAction>

#include <utility>

namespace {

// Frames from the folder are decoded to a size a GIF is shown and shared at, not to the
// thumbnails' size nor the photos' own.
constexpr QSize kFolderFrameBox(800, 800);

} // namespace

GifCommands::GifCommands(CommandContext& context, const FolderModel& folder, TGIFForm& form)
    : context_(context)
    , folder_(folder)
    , form_(form)
{
    connect(&collector_, &FrameCollector::progressed, this,
            [this](int handled) { context_.jobs().setProgress(job_, handled); });
    connect(&collector_, &FrameCollector::finished, this, &GifCommands::collectionFinished);
}

void GifCommands::connectActions(const Actions& actions)
{
    connect(actions.SaveGIFItem, &QAction::triggered, this, &GifCommands::SaveGIFItemClick);
}

bool GifCommands::SaveGIFItemEnable() const
{
    return !collector_.running() && (!context_.state().Slides.isEmpty() || folder_.count() > 0);
}

void GifCommands::SaveGIFItemClick()
{
    const SlideList& slides = context_.state().Slides;
    const int slide = slides.isEmpty() ? folder_.current() : 0;
    if (collector_.running() || slide < 0 || (slides.isEmpty() && slide >= folder_.count()))
        return;
    const std::uint16_t delay = AnimatedGif::delayForSeconds(context_.state().SlideShow.Interval);
    if (!slides.isEmpty()) {
        QStringList files;
        for (const QString& entry : slides.Entries)
            files << slideFilePath(slides.Folder, entry);
        collector_.startFiles(files, delay);
    } else {
        QStringList files;
        for (int i = slide; i < folder_.count(); ++i)
            files << folder_.file(i);
        collector_.startFiles(files, delay, kFolderFrameBox);
    }
    // Listed once the collection runs, so the enabled commands see it running.
    if (collector_.running())
        job_ = context_.jobs().attach(tr("Collecting GIF frames"),
                                      slides.isEmpty() ? folder_.count() - slide : slides.Entries.size(),
                                      [this] { collector_.stop(); });
}

void GifCommands::collectionFinished()
{
    JobRunner& jobs = context_.jobs();
    jobs.detach(std::exchange(job_, 0));
    // Closing the program stops the collection too; no window opens then.
    if (jobs.closing())
        return;
    form_.loadAnimation(collector_.takeAnimation(), context_.state().SlideShow.Interval);
    form_.setSaveFolder(context_.state().FolderPath);
    form_.runModal();
}
