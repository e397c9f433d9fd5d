/*
 * Checks the "Save Slides As GIF" command, from the main window through the frame collection and
 * its progress row into the modal GIF window. It also checks TGIFForm on its own: playing,
 * stepping, painting frames and saving in the background. ScriptedUiHost answers the user
 * interface. Queued modalSteps run when a modal dialog opens and return its result, queued
 * fileNames answer file dialogs, where nullopt cancels, and shown gathers the messages shown.
 * Command tests build the windows in a temporary folder. They set slides or select a thumbnail,
 * trigger the menu item and wait for the collector, whose finish opens the window. The JobRunner
 * tests find each job through its caption in the progress panel.
 */
#include "app/ScriptedUiHost.h"
#include "app/ShownWindows.h"
#include "browser/BrowserCommands.h"
#include "browser/FolderTreeView.h"
#include "desktop/AppWindows.h"
#include "image/io/ImageWriter.h"
#include "jobs/JobRunner.h"
#include "main/JobProgressPanel.h"
#include "main/TMainForm.h"
#include "slides/GifAnimator.h"
#include "slides/GifCommands.h"
#include "slides/GifReadBack.h"
#include "slides/TGIFForm.h"
#include "support/BusyWorkers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A single-colour picture of the given size, so one pixel identifies it.
QImage flatPicture(QSize size, QRgb color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Rendering at the frame's own size means no scaling changes the corner colour.
QRgb cornerColor(const GifFrame& frame)
{
    return frame.toImage(frame.size()).pixel(0, 0);
}

// The result of makeGifFrame is used without a check, so only pictures it accepts may be passed
// in.
AnimatedGif animationOf(const std::vector<QImage>& pictures, std::uint16_t delay)
{
    AnimatedGif gif;
    for (const QImage& picture : pictures)
        gif.add(*makeGifFrame(picture, delay));
    return gif;
}

// "Save Slides As GIF..." from the main window: the slides, the progress panel, the GIF window.
class GifCommandTest : public ::testing::Test {
protected:
    // The windows are built inside the temporary folder, with the scripted host answering their
    // dialogs.
    void SetUp() override { windows = showWindowsIn(dir, host); }

    TMainForm& form() { return *windows->MainForm; }
    TGIFForm& gifForm() { return *windows->GIFForm; }
    ProgramState& state() { return windows->State; }
    // The collector belongs to the main window's GIF commands, so the tests can wait on it
    // directly.
    FrameCollector& collector() { return form().gifCommands().collector(); }

    QString picture(const QString& name, QRgb color, QSize size = {40, 30})
    {
        const QString path = dir.filePath(name);
        // Names such as "s/a.png" need their subfolder created before the picture is written.
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(WriteImageFile(flatPicture(size, color), path, 100));
        return path;
    }

    // commandsChanged makes the main window recheck whether "Save Slides As GIF" is enabled, now
    // that there are slides.
    void setSlides(const QString& folder, const QStringList& entries)
    {
        state().Slides.Folder = folder;
        state().Slides.Entries = entries;
        form().commandsChanged();
    }

    // Runs the command to its end; `inWindow` sees the GIF window while it is open.
    void saveSlidesAsGif(std::function<void(TGIFForm&)> inWindow)
    {
        // The step runs when the GIF window opens modally. It checks that the window is the one
        // opened, runs the caller's checks and closes the window as accepted.
        host.modalSteps.push_back([this, inWindow](QDialog& dialog) {
            EXPECT_EQ(&dialog, &gifForm());
            inWindow(gifForm());
            return int(QDialog::Accepted);
        });
        form().SaveGIFItem->trigger();
        // The window opens only once the collection finishes, so waiting on the collector lets the
        // step run.
        collector().waitForDone();
        EXPECT_TRUE(host.modalSteps.empty());
    }

    QTemporaryDir dir;
    ScriptedUiHost host;
    std::unique_ptr<AppWindows> windows;
};

TEST_F(GifCommandTest, TheSlideListBecomesALoopingAnimationAtTheSlideShowInterval)
{
    // Disabled while there are no slides and, as it follows, no selected thumbnail.
    EXPECT_FALSE(form().SaveGIFItem->isEnabled());
    picture("s/a.png", 0xFFFF0000);
    picture("s/b.png", 0xFF00FF00, {30, 50});
    picture("s/c.png", 0xFF0000FF);
    picture("outside.png", 0xFFFFFFFF);
    // Of the five entries, gone.png does not exist and ../outside.png is outside the slide folder,
    // so a, b and c become the three frames.
    setSlides(dir.filePath("s"), {"a.png", "gone.png", "b.png", "../outside.png", "c.png"});
    EXPECT_TRUE(form().SaveGIFItem->isEnabled());

    host.modalSteps.push_back([this](QDialog&) {
        const AnimatedGif& gif = gifForm().animation();
        // When the window opens, the collection's progress panel is hidden again and the command
        // is enabled again.
        EXPECT_FALSE(form().ScanPanel->isVisible());
        EXPECT_TRUE(form().SaveGIFItem->isEnabled());
        EXPECT_EQ(gif.count(), 3);
        // The guard stops indexing past the end when the count check above has failed.
        if (gif.count() == 3) {
            const QRgb colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(cornerColor(gif.frame(i)), colors[i]);
                // The default slide-show interval of 3 s becomes 300 hundredths.
                EXPECT_EQ(gif.frame(i).Delay, 300);
                EXPECT_EQ(gif.frame(i).Disposal, 2);
            }
        }
        EXPECT_TRUE(gif.Looping);
        EXPECT_TRUE(gifForm().LoopCheck->isChecked());
        EXPECT_EQ(gifForm().IntervalSpin->value(), 3);
        EXPECT_EQ(gifForm().Animator->frameIndex(), 0);
        // A new interval reaches every frame but not the slide show.
        gifForm().IntervalSpin->setValue(10);
        for (int i = 0; i < gif.count(); ++i)
            EXPECT_EQ(gif.frame(i).Delay, 1000);
        EXPECT_EQ(state().SlideShow.Interval, 3);
        return int(QDialog::Accepted);
    });
    form().SaveGIFItem->trigger();
    // Straight after the trigger the collection is still in progress, so its panel shows and the
    // command stays disabled until the window has opened.
    EXPECT_TRUE(form().ScanPanel->isVisible());
    EXPECT_FALSE(form().SaveGIFItem->isEnabled());
    collector().waitForDone();
    EXPECT_TRUE(host.modalSteps.empty());
    // Missing files and entries outside the folder are left out without a word.
    EXPECT_TRUE(host.shown.isEmpty());
}

TEST_F(GifCommandTest, WithoutSlidesTheThumbnailsFromTheSelectedOneOnAreTheFrames)
{
    for (int i = 0; i < 8; ++i)
        picture(QString("f/p%1.png").arg(i), qRgb(i * 30, 0, 0));
    ASSERT_TRUE(form().FolderTree->setPath(dir.filePath("f")));
    waitForPictures(form());
    ASSERT_EQ(windows->Folder.count(), 8);
    // Selecting thumbnail 5 of 8 makes thumbnails 5, 6 and 7 the frames, and the 2 s interval
    // gives 200 hundredths.
    windows->Folder.SetSelected(5);
    state().SlideShow.Interval = 2;
    saveSlidesAsGif([this](TGIFForm& window) {
        const AnimatedGif& gif = window.animation();
        ASSERT_EQ(gif.count(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cornerColor(gif.frame(i)), qRgb((5 + i) * 30, 0, 0));
            EXPECT_EQ(gif.frame(i).Delay, 200);
        }
        EXPECT_EQ(window.IntervalSpin->value(), 2);
        // "Save GIF" starts in the browser's folder, like the other picture dialogs.
        host.fileNames.push_back(std::nullopt);
        window.SaveGIFButtonClick();
        EXPECT_EQ(host.lastFileDialog.folder, windows->Folder.folder());
        EXPECT_FALSE(host.lastFileDialog.folder.isEmpty());
    });
}

TEST_F(GifCommandTest, NothingHappensWithoutSlidesOrASelectedThumbnail)
{
    picture("one/a.png", 0xFF101010);
    ASSERT_TRUE(form().FolderTree->setPath(dir.filePath("one")));
    waitForPictures(form());
    // With no slides and nothing selected the command stays enabled, but triggering it starts
    // nothing and opens no panel.
    windows->Folder.SetSelected(-1);
    form().commandsChanged();
    EXPECT_TRUE(form().SaveGIFItem->isEnabled());
    form().SaveGIFItem->trigger();
    EXPECT_FALSE(form().ScanPanel->isVisible());
    EXPECT_FALSE(collector().running());
}

TEST_F(GifCommandTest, StopOpensTheWindowWithTheFramesSoFarAndLateFramesStayOut)
{
    QStringList entries;
    for (int i = 0; i < 30; ++i) {
        picture(QString("many/p%1.png").arg(i), qRgb(i, i, i), {200, 150});
        entries << QString("p%1.png").arg(i);
    }
    setSlides(dir.filePath("many"), entries);
    int framesWhenOpened = -1;
    host.modalSteps.push_back([&](QDialog&) {
        framesWhenOpened = gifForm().animation().count();
        EXPECT_FALSE(form().ScanPanel->isVisible());
        return int(QDialog::Accepted);
    });
    form().SaveGIFItem->trigger();
    // Stop is clicked while the collection is still going, and the window opens inside that click
    // with whatever frames had arrived.
    form().StopButton->click();
    EXPECT_TRUE(host.modalSteps.empty());
    EXPECT_LT(framesWhenOpened, 30);
    // Frames finished after Stop neither join nor open the window again.
    collector().waitForDone();
    EXPECT_EQ(gifForm().animation().count(), framesWhenOpened);
}

TEST_F(GifCommandTest, AFolderScanAndACollectionRunSideBySideEachWithItsOwnRowAndStop)
{
    QStringList entries;
    for (int i = 0; i < 20; ++i) {
        picture(QString("slides/p%1.png").arg(i), qRgb(i, 0, 0), {200, 150});
        picture(QString("scan/p%1.png").arg(i), qRgb(0, i, 0), {400, 300});
        entries << QString("p%1.png").arg(i);
    }
    setSlides(dir.filePath("slides"), entries);
    // Nothing is delivered to the window thread in between, so both run until stopped.
    ASSERT_TRUE(form().FolderTree->setPath(dir.filePath("scan")));
    form().SaveGIFItem->trigger();
    JobRunner& jobs = form().jobs();
    JobProgressPanel& panel = *form().ScanPanel;
    quint64 scan = 0, frames = 0;
    // Each job is identified by the caption of its row in the shared progress panel.
    for (const quint64 id : jobs.jobs()) {
        if (panel.caption(id) == "Reading thumbnails")
            scan = id;
        if (panel.caption(id) == "Collecting GIF frames")
            frames = id;
    }
    ASSERT_NE(scan, 0u);
    ASSERT_NE(frames, 0u);
    EXPECT_TRUE(panel.isVisibleTo(&form()));
    // The collection's bar counts one step for each slide entry.
    EXPECT_EQ(panel.progressBar(frames)->maximum(), 20);

    // Stopping the scan removes its row and leaves the collection running.
    panel.stopButton(scan)->click();
    EXPECT_FALSE(jobs.running(scan));
    EXPECT_TRUE(jobs.running(frames));
    EXPECT_TRUE(collector().running());
    EXPECT_EQ(panel.stopButton(scan), nullptr);

    // Closing joins the collection and opens no GIF window.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    EXPECT_TRUE(form().close());
    qputenv("XDG_CONFIG_HOME", savedConfig);
    // After closing, no job is left and the panel is hidden, and no modal step was queued for a
    // GIF window.
    EXPECT_TRUE(jobs.idle());
    EXPECT_FALSE(collector().running());
    EXPECT_FALSE(panel.isVisibleTo(&form()));
}

TEST_F(GifCommandTest, StopOnAPasteWaitingAtItsQuestionEndsOnlyThePaste)
{
    QStringList entries;
    for (int i = 0; i < 20; ++i) {
        picture(QString("slides/p%1.png").arg(i), qRgb(i, 0, 0), {200, 150});
        entries << QString("p%1.png").arg(i);
    }
    setSlides(dir.filePath("slides"), entries);
    // The same name exists in both album folders, so pasting the copied album into tree/copy runs
    // into an existing a.png.
    picture("tree/album/a.png", 0xFF00FF00);
    picture("tree/copy/album/a.png", 0xFFFF0000);
    ASSERT_TRUE(form().FolderTree->setPath(dir.filePath("tree/album")));
    waitForPictures(form());
    form().CopyFolderItem->trigger();
    ASSERT_TRUE(form().FolderTree->setPath(dir.filePath("tree/copy")));
    waitForPictures(form());
    // The paste asks about a.png; nothing reaches the window thread, so the question waits.
    form().PasteFolderItem->trigger();
    form().SaveGIFItem->trigger();
    JobRunner& jobs = form().jobs();
    JobProgressPanel& panel = *form().ScanPanel;
    quint64 paste = 0, frames = 0;
    for (const quint64 id : jobs.jobs()) {
        if (panel.caption(id) == "Pasting folder")
            paste = id;
        if (panel.caption(id) == "Collecting GIF frames")
            frames = id;
    }
    ASSERT_NE(paste, 0u);
    ASSERT_NE(frames, 0u);

    // Stopping the paste answers its waiting question without showing it. The existing red a.png
    // is kept and the folder tree is enabled again.
    panel.stopButton(paste)->click();
    jobs.waitForDone();
    EXPECT_FALSE(jobs.running(paste));
    EXPECT_TRUE(host.shown.isEmpty()) << "a stopped paste asks nothing";
    EXPECT_EQ(QImage(dir.filePath("tree/copy/album/a.png")).pixel(0, 0), 0xFFFF0000);
    EXPECT_TRUE(form().FolderTree->isEnabled());
    EXPECT_TRUE(jobs.running(frames));
    EXPECT_TRUE(collector().running());

    // The collection was left alone, so it still delivers all 20 frames and opens the window.
    host.modalSteps.push_back([this](QDialog&) {
        EXPECT_EQ(gifForm().animation().count(), 20);
        return int(QDialog::Accepted);
    });
    collector().waitForDone();
    EXPECT_TRUE(host.modalSteps.empty());
    EXPECT_FALSE(jobs.running(frames));
}

// The GIF window on its own.
class GifWindowTest : public ::testing::Test {
protected:
    // The window gets the scripted host for its dialogs and its own JobRunner for saves.
    GifWindowTest()
        : window(host, jobs)
    {
    }

    void load(const std::vector<QImage>& pictures, int interval = 3)
    {
        // The interval in seconds sets every frame's delay, and the same interval is passed for
        // the window's spin box.
        window.loadAnimation(animationOf(pictures, AnimatedGif::delayForSeconds(interval)), interval);
    }

    // Starts "Save GIF" into `file`.
    void save(const QString& file)
    {
        // The queued name answers the save dialog that the click opens.
        host.fileNames.push_back(file);
        window.SaveGIFButton->click();
    }

    QTemporaryDir dir;
    ScriptedUiHost host;
    JobRunner jobs;
    TGIFForm window;
};

TEST_F(GifWindowTest, PlayLoopsThroughTheFramesAndStopsAtTheEndWithoutLoop)
{
    load({flatPicture({4, 4}, 0xFF000000), flatPicture({4, 4}, 0xFF444444), flatPicture({4, 4}, 0xFF888888)});
    GifAnimator& player = *window.Animator;
    EXPECT_EQ(window.PlayButton->text(), "Play");
    window.PlayButton->click();
    EXPECT_EQ(window.PlayButton->text(), "Stop");
    EXPECT_TRUE(player.animate());
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        // TimerTimer is called directly to advance one frame, so the test does not wait on a real
        // timer.
        player.TimerTimer();
        shown.push_back(player.frameIndex());
    }
    // Starting at frame 0, four ticks with looping on give 1, 2, then back to 0 and 1.
    EXPECT_EQ(shown, std::vector<int>({1, 2, 0, 1}));

    // Unchecking Loop clears the animation's Looping. From frame 1 the next tick reaches 2, and
    // the one after stays on 2 and stops playing.
    window.LoopCheck->click();
    EXPECT_FALSE(window.animation().Looping);
    player.TimerTimer();
    EXPECT_EQ(player.frameIndex(), 2);
    player.TimerTimer();
    EXPECT_EQ(player.frameIndex(), 2);
    EXPECT_FALSE(player.animate());
    EXPECT_EQ(window.PlayButton->text(), "Play");

    // Two clicks start and stop playing, leaving it stopped.
    window.PlayButton->click();
    window.PlayButton->click();
    EXPECT_FALSE(player.animate());
    EXPECT_EQ(window.PlayButton->text(), "Play");
}

TEST_F(GifWindowTest, StepButtonsStayWithinTheFrames)
{
    load({flatPicture({4, 4}, 0xFF000000), flatPicture({4, 4}, 0xFF444444), flatPicture({4, 4}, 0xFF888888)});
    GifAnimator& player = *window.Animator;
    struct Step {
        QPushButton* button;
        int frame;
    };
    // Previous at frame 0 and Next at the last frame stay where they are. End goes to 2, and Start
    // goes back to 0.
    const Step steps[] = {
        {window.PreviousButton, 0}, {window.NextButton, 1},     {window.EndButton, 2},
        {window.NextButton, 2},     {window.PreviousButton, 1}, {window.StartButton, 0},
    };
    for (const Step& step : steps) {
        step.button->click();
        EXPECT_EQ(player.frameIndex(), step.frame) << step.button->text().toStdString();
    }
}

TEST_F(GifWindowTest, ThePlayerFillsThePanelInTheFramesProportions)
{
    load({flatPicture({80, 60}, 0xFF444444), flatPicture({60, 80}, 0xFF888888)});
    // A 679 x 245 panel holds a square player 245 wide, which is centred at x = (679 - 245) / 2 =
    // 217.
    window.GIFPanel->setFixedSize(679, 245);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.Animator->geometry(), QRect((679 - 245) / 2, 0, 245, 245));
    // Each frame keeps its proportions, centred on black: the landscape one 245 x 184 from
    // y = 30, the portrait one 184 x 245 from x = 30.
    struct Probe {
        int frame;
        QPoint point;
        QRgb expected;
    };
    // 80 x 60 in 245 is 245 * 60 / 80 = 183.75, rounded to 184 high, starting at (245 - 184) / 2 =
    // 30. Its last row is 213, so rows 29 and 214 are black. The portrait frame gives the same
    // values along x.
    const Probe probes[] = {
        {0, {120, 120}, 0xFF444444}, {0, {120, 29}, 0xFF000000},  {0, {120, 30}, 0xFF444444},
        {0, {120, 213}, 0xFF444444}, {0, {120, 214}, 0xFF000000}, {1, {120, 120}, 0xFF888888},
        {1, {29, 120}, 0xFF000000},  {1, {30, 120}, 0xFF888888},  {1, {214, 120}, 0xFF000000},
    };
    for (const Probe& probe : probes) {
        window.Animator->setFrameIndex(probe.frame);
        EXPECT_EQ(window.Animator->grab().toImage().pixel(probe.point), probe.expected)
            << probe.frame << " at " << probe.point.x() << "," << probe.point.y();
    }
    window.hide();
}

TEST_F(GifWindowTest, SaveWritesTheFramesWithTheChosenIntervalAndLooping)
{
    load({flatPicture({6, 4}, 0xFFFF0000), flatPicture({3, 8}, 0xFF00FF00)});
    // Ten seconds gives delays of 1000 hundredths, and unchecking Loop leaves out the looping
    // extension.
    window.IntervalSpin->setValue(10);
    window.LoopCheck->setChecked(false);
    const QString file = dir.filePath("out.gif");
    save(file);
    // Written in the background, with its own row; one save at a time.
    ASSERT_EQ(jobs.jobs().size(), 1);
    EXPECT_EQ(jobs.status(jobs.jobs().front()).caption, "Saving out.gif");
    EXPECT_FALSE(window.SaveGIFButton->isEnabled());
    jobs.waitForDone();
    EXPECT_TRUE(window.SaveGIFButton->isEnabled());
    EXPECT_EQ(host.lastFileDialog.filter, "GIF (*.gif)|*.gif|All Files (*.*)|*.*");
    EXPECT_EQ(host.lastFileDialog.defaultSuffix, "gif");
    EXPECT_TRUE(host.lastFileDialog.confirmOverwrite);
    EXPECT_TRUE(host.shown.isEmpty());
    const GifFile read = readGif(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(frameDelays(read.get()), std::vector<int>({1000, 1000}));
    EXPECT_FALSE(loopsForever(read.get()));
    // The first frame's size.
    EXPECT_EQ(QSize(read->SWidth, read->SHeight), QSize(6, 4));

    // Cancelled: nothing is written or said.
    host.fileNames.push_back(std::nullopt);
    window.SaveGIFButton->click();
    EXPECT_TRUE(jobs.idle());
    EXPECT_TRUE(host.shown.isEmpty());
}

TEST_F(GifWindowTest, StopKeepsTheOldFileAndChangesMadeWhileSavingStayOutOfTheFile)
{
    load({flatPicture({6, 4}, 0xFFFF0000), flatPicture({6, 4}, 0xFF0000FF)}, 3);
    const QString file = dir.filePath("out.gif");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old file");
    old.close();
    {
        // The stop is issued before busy.release(), so this part covers a save that is stopped
        // before the runner lets it go on.
        BusyWorkers busy(jobs);
        save(file);
        const quint64 saving = jobs.jobs().back();
        jobs.stop(saving);
        busy.release();
        jobs.waitForDone();
    }
    EXPECT_TRUE(host.shown.isEmpty()) << "a stopped save says nothing";
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the old file");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"out.gif"})) << "no temporary file is left";

    {
        BusyWorkers busy(jobs);
        save(file);
        // The interval and Loop are changed after the save started, so the file keeps the
        // 300-hundredth delays and looping. The window holds 700 and no looping for the next save.
        window.IntervalSpin->setValue(7);
        window.LoopCheck->setChecked(false);
        busy.release();
        jobs.waitForDone();
    }
    const GifFile read = readGif(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(frameDelays(read.get()), std::vector<int>({300, 300}));
    EXPECT_TRUE(loopsForever(read.get()));
    // The window keeps the changes for the next save.
    EXPECT_EQ(window.animation().frame(1).Delay, 700);
    EXPECT_FALSE(window.animation().Looping);
}

TEST_F(GifWindowTest, AFailedSaveNamesTheFileAndTheReason)
{
    load({flatPicture({6, 4}, 0xFFFF0000)});
    // The folder does not exist, so the save fails and shows one message.
    const QString file = dir.filePath("no/such/folder/out.gif");
    save(file);
    jobs.waitForDone();
    ASSERT_EQ(host.shown.size(), 1);
    // The message is the fixed text, a carriage return, the file name, ": " and a non-empty
    // reason.
    EXPECT_TRUE(host.shown[0].startsWith("Unable to save image!\r" + file + ": ")) << host.shown[0].toStdString();
    EXPECT_GT(host.shown[0].size(), QString("Unable to save image!\r" + file + ": ").size());
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(GifWindowTest, AnEmptyAnimationCannotBeSaved)
{
    // With no frames, Save is disabled, and playing with a tick stays on index 0.
    load({});
    EXPECT_FALSE(window.SaveGIFButton->isEnabled());
    window.PlayButton->click();
    window.Animator->TimerTimer();
    EXPECT_EQ(window.Animator->frameIndex(), 0);
    load({flatPicture({2, 2}, 0xFF000000)});
    EXPECT_TRUE(window.SaveGIFButton->isEnabled());
}

} // namespace
