/*
 * Drives the real windows through ScriptedUiHost, which answers dialogs, questions and file
 * choices from queues the tests fill in advance. SlideWindowsTest writes small PNG pictures into a
 * temporary folder, shows folders in the main form, and runs slide shows. It calls TimerTimer
 * directly in place of waiting on the timer, and it waits on the screen's loader after each step
 * so the image is in place. SlideManagerTest adds a folder of three pictures and opens the slide
 * manager left shown. Its buttons are then clicked while the tests check the list widget, the
 * shared SlideList state, the saved files and the messages shown.
 */
#include "app/ScriptedUiHost.h"
#include "app/ShownWindows.h"
#include "browser/BrowserCommands.h"
#include "browser/FolderTreeView.h"
#include "desktop/AppWindows.h"
#include "image/io/ImageWriter.h"
#include "main/TMainForm.h"
#include "slides/FittedImage.h"
#include "slides/SlideCommands.h"
#include "slides/SlideListFile.h"
#include "slides/TScreenForm.h"
#include "slides/TSlideForm.h"
#include "slides/TSlideManForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The question put before a modified list is dropped or closed; tests compare it with host.shown.
const QString kSaveSlides = "Save slides to file?";

class SlideWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { windows = showWindowsIn(dir, host); }
    // The screen form can still be open when a test ends, for example after an assertion stops a
    // show partway.
    void TearDown() override { screen().close(); }

    TMainForm& form() { return *windows->MainForm; }
    TSlideManForm& manager() { return *windows->SlideManForm; }
    TScreenForm& screen() { return *windows->ScreenForm; }
    SlideCommands& slides() { return form().slideCommands(); }
    SlideList& list() { return windows->State.Slides; }

    QString picture(const QString& name, QRgb color)
    {
        // Every pixel gets one colour, so the pixel at (0, 0) is enough to tell which picture is
        // on screen.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(color);
        const QString path = dir.filePath(name);
        // Names such as "p/a.png" need their subfolder made before the file can be written.
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(WriteImageFile(image, path, 100));
        return path;
    }
    void showFolder(const QString& folder)
    {
        ASSERT_TRUE(form().FolderTree->setPath(folder));
        waitForPictures(form());
    }
    // Runs "Slide Show..." with the dialog answered: timer or keys, interval. The tests set the
    // slide list directly, so the actions are brought up to date first.
    void startShow(bool timer, int interval = 1)
    {
        form().UpdateActions();
        // The queued step answers the next modal dialog, the slide show dialog, by clicking a
        // mode, setting the interval and accepting.
        host.modalSteps.push_back([timer, interval](QDialog& d) {
            auto& f = static_cast<TSlideForm&>(d);
            (timer ? f.TimerRadio : f.KeysRadio)->click();
            f.IntervalSpin->setValue(interval);
            return int(QDialog::Accepted);
        });
        form().SlideShowItem->trigger();
        // The picture loads in the background, so caption and colour checks would otherwise race
        // the loader.
        screen().loader().waitForDone();
    }
    void tick()
    {
        // Calling the timer handler directly makes each interval take no real time.
        slides().TimerTimer();
        screen().loader().waitForDone();
    }
    void key(int k)
    {
        QTest::keyClick(&screen(), Qt::Key(k));
        screen().loader().waitForDone();
    }
    QString caption() { return screen().ScreenLabel->text(); }
    QRgb shownColor() { return screen().ScreenImage->picture().pixel(0, 0); }

    QTemporaryDir dir;
    ScriptedUiHost host;
    std::unique_ptr<AppWindows> windows;
};

TEST_F(SlideWindowsTest, ListShowAtOneSecondClosesOneIntervalAfterTheLast)
{
    picture("p/a.png", 0xFFFF0000);
    picture("p/c.png", 0xFF0000FF);
    list().Folder = dir.filePath("p");
    list().Entries = {"a.png", "missing.png", "c.png"};
    form().UpdateActions();
    EXPECT_TRUE(form().SlideShowItem->isEnabled());
    startShow(true, 1);
    ASSERT_TRUE(screen().isVisible());
    EXPECT_TRUE(slides().Timer.isActive());
    // An interval of 1 second gives a 1000 ms timer; the 5-second show below gives 5000.
    EXPECT_EQ(slides().Timer.interval(), 1000);
    EXPECT_EQ(caption(), "a.png");
    EXPECT_EQ(shownColor(), 0xFFFF0000);
    // The missing second slide leaves the first on screen for another interval.
    tick();
    EXPECT_EQ(caption(), "a.png");
    tick();
    EXPECT_EQ(caption(), "c.png");
    EXPECT_EQ(shownColor(), 0xFF0000FF);
    // The third tick comes one interval after c.png and closes the screen and stops the timer.
    tick();
    EXPECT_FALSE(screen().isVisible());
    EXPECT_FALSE(slides().Timer.isActive());
    EXPECT_EQ(windows->State.SlideShow.Interval, 1);
}

TEST_F(SlideWindowsTest, FolderShowStartsAtTheSelectedThumbnailAndAnyKeyClosesInTimerMode)
{
    for (const char* name : {"a.png", "b.png", "c.png"})
        picture(QString("f/") + name, 0xFF808080);
    showFolder(dir.filePath("f"));
    // Row 1 of a, b, c is b.png, so the show starts there, not at the first picture.
    windows->Folder.SetSelected(1);
    startShow(true, 5);
    EXPECT_EQ(caption(), "b.png");
    EXPECT_EQ(slides().Timer.interval(), 5000);
    // In timer mode even an arrow key closes the show.
    key(Qt::Key_Right);
    EXPECT_FALSE(screen().isVisible());
    EXPECT_FALSE(slides().Timer.isActive());
}

TEST_F(SlideWindowsTest, KeyModeStepsAndStaysAtTheEndsThenEscapeCloses)
{
    picture("k/a.png", 0xFFFF0000);
    picture("k/b.png", 0xFF00FF00);
    list().Folder = dir.filePath("k");
    list().Entries = {"a.png", "b.png"};
    startShow(false);
    EXPECT_FALSE(slides().Timer.isActive());
    // Choosing keys mode disables the interval field in the dialog.
    EXPECT_FALSE(windows->SlideForm->IntervalSpin->isEnabled());
    key(Qt::Key_Left);
    EXPECT_EQ(caption(), "a.png");
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_EQ(caption(), "b.png");
    EXPECT_EQ(shownColor(), 0xFF00FF00);
    key(Qt::Key_Escape);
    EXPECT_FALSE(screen().isVisible());
}

TEST_F(SlideWindowsTest, NoSelectedThumbnailStartsNoShow)
{
    picture("n/a.png", 0xFF808080);
    showFolder(dir.filePath("n"));
    // With the selection cleared and no slide list, the dialog's answer starts nothing.
    windows->Folder.SetSelected(-1);
    startShow(true);
    EXPECT_FALSE(screen().isVisible());
    EXPECT_FALSE(slides().Timer.isActive());
}

TEST_F(SlideWindowsTest, FullScreenShowsTheVisibleImageThenArrowsStepThroughTheFolder)
{
    // Before any folder is shown there is nothing to show, so both actions are off.
    EXPECT_FALSE(form().FullScreenItem->isEnabled());
    EXPECT_FALSE(form().SlideShowItem->isEnabled());
    picture("v/a.png", 0xFFFF0000);
    picture("v/b.png", 0xFF00FF00);
    showFolder(dir.filePath("v"));
    EXPECT_TRUE(form().SlideShowItem->isEnabled());
    ASSERT_TRUE(form().FullScreenItem->isEnabled());
    form().FullScreenItem->trigger();
    ASSERT_TRUE(screen().isVisible());
    // Full screen shows the image the main form has composed, compared pixel for pixel.
    EXPECT_EQ(screen().ScreenImage->picture(), form().document().composition());
    EXPECT_EQ(caption(), "a.png");
    key(Qt::Key_Right);
    EXPECT_EQ(caption(), "b.png");
    // A mouse click on the image closes the screen, as a non-arrow key would.
    QTest::mouseClick(screen().ScreenImage, Qt::LeftButton);
    EXPECT_FALSE(screen().isVisible());
}

class SlideManagerTest : public SlideWindowsTest {
protected:
    void SetUp() override
    {
        SlideWindowsTest::SetUp();
        // The names are deliberately out of order and mixed in case, so loading and sorting can be
        // told apart.
        for (const char* name : {"b.png", "a.png", "C.png"})
            picture(QString("m/") + name, 0xFF808080);
        folder = dir.filePath("m");
    }
    // Opens the manager as "Slide Manager..." does and leaves it shown, not modal.
    void openManager()
    {
        // Showing the dialog and returning at once leaves the manager open without blocking, so
        // the test can click its buttons.
        host.modalSteps.push_back([](QDialog& d) {
            d.show();
            return int(QDialog::Accepted);
        });
        form().SlideManItem->trigger();
        manager().previewLoader().waitForDone();
    }
    QStringList listed()
    {
        QStringList items;
        for (int i = 0; i < manager().List->count(); ++i)
            items << manager().List->item(i)->text() + (manager().List->item(i)->isSelected() ? "*" : "");
        return items;
    }
    void select(std::initializer_list<int> rows)
    {
        manager().List->clearSelection();
        for (int row : rows)
            manager().List->item(row)->setSelected(true);
    }
    QString writeList(const QString& name, const QStringList& entries)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is written in the real slide list format, with the folder as its first line.
        file.write(encodeSlideLines(QStringList(folder) + entries));
        return file.fileName();
    }

    QString folder;
};

TEST_F(SlideManagerTest, AnEmptyListFillsFromTheShownFolderAtOnce)
{
    showFolder(folder);
    // b.png is deleted after the folder is shown, so it has a thumbnail but no file when the
    // manager fills its list.
    QFile::remove(folder + "/b.png");
    openManager();
    // The vanished file is skipped; the list is new, so Save asks for a name.
    EXPECT_EQ(listed(), QStringList({"a.png*", "C.png"}));
    EXPECT_EQ(manager().FolderEdit->text(), folder);
    EXPECT_TRUE(list().IsModify);
    EXPECT_EQ(manager().windowTitle(), "Slide Manager");
    EXPECT_TRUE(manager().SaveButton->isEnabled());
    EXPECT_FALSE(manager().UpButton->isEnabled());
    EXPECT_TRUE(manager().DownButton->isEnabled());
    EXPECT_EQ(manager().Image->picture().pixel(0, 0), 0xFF808080);

    // The queued name answers the save dialog that Save opens for a list with no file name yet.
    host.fileNames.push_back(dir.filePath("new"));
    manager().SaveButton->click();
    EXPECT_EQ(host.lastFileDialog.defaultSuffix, "sld");
    EXPECT_TRUE(host.lastFileDialog.confirmOverwrite);
    EXPECT_EQ(host.lastFileDialog.filter, "Slides (*.sld)|*.sld|All Files (*.*)|*.*");
}

TEST_F(SlideManagerTest, ButtonsMoveSortAndThinTheList)
{
    list().Folder = folder;
    list().Entries = {"b.png", "a.png", "C.png", "d.png"};
    // The tests set the shared list directly, so the manager reloads its widget from it before
    // opening.
    manager().listRestored();
    openManager();
    // Rows 1 and 3 are a.png and d.png; Start moves both to the top in their order.
    select({1, 3});
    manager().StartButton->click();
    EXPECT_EQ(listed(), QStringList({"a.png*", "d.png*", "b.png", "C.png"}));
    EXPECT_EQ(list().Entries, QStringList({"a.png", "d.png", "b.png", "C.png"}));
    EXPECT_TRUE(list().IsModify);
    EXPECT_FALSE(manager().UpButton->isEnabled());
    // Row 2 is now b.png: Up gives a, b, d, C, and End then moves b.png to the bottom.
    select({2});
    manager().UpButton->click();
    manager().EndButton->click();
    EXPECT_EQ(listed(), QStringList({"a.png", "d.png", "C.png", "b.png*"}));
    EXPECT_FALSE(manager().DownButton->isEnabled());
    manager().SortButton->click();
    // The sort ignores case, so C.png falls between b.png and d.png, and b.png stays selected.
    EXPECT_EQ(listed(), QStringList({"a.png", "b.png*", "C.png", "d.png"}));
    // Delete removes only the selected b.png and leaves nothing selected, so Delete turns off.
    manager().DeleteButton->click();
    EXPECT_EQ(list().Entries, QStringList({"a.png", "C.png", "d.png"}));
    EXPECT_FALSE(manager().DeleteButton->isEnabled());
}

TEST_F(SlideManagerTest, DeletingTheLastSlidesClearsThePreview)
{
    list().Folder = folder;
    list().Entries = {"a.png", "b.png"};
    manager().listRestored();
    openManager();
    ASSERT_EQ(manager().Image->picture().pixel(0, 0), 0xFF808080);
    select({0, 1});
    manager().DeleteButton->click();
    manager().previewLoader().waitForDone();
    // Lets queued events run so the cleared preview reaches the image before it is compared.
    QCoreApplication::processEvents();
    EXPECT_TRUE(list().Entries.isEmpty());
    // With no slides left the preview is all white, at the size the image already had.
    QImage white(manager().Image->picture().size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(manager().Image->picture(), white);
}

TEST_F(SlideManagerTest, OpeningDropsMissingFilesWithoutMarkingTheListModified)
{
    // gone.png has no file, so opening drops it.
    const QString file = writeList("list.sld", {"C.png", "gone.png", "a.png"});
    openManager();
    host.fileNames.push_back(file);
    manager().OpenButton->click();
    EXPECT_EQ(host.lastFileDialog.filter, "Slides (*.sld)|*.sld|All Files (*.*)|*.*");
    EXPECT_TRUE(host.lastFileDialog.mustExist);
    EXPECT_EQ(listed(), QStringList({"C.png*", "a.png"}));
    // Dropping missing entries while opening does not mark the list modified, so Save stays off
    // and only Save As is on.
    EXPECT_FALSE(list().IsModify);
    EXPECT_FALSE(manager().SaveButton->isEnabled());
    EXPECT_TRUE(manager().SaveAsButton->isEnabled());
    EXPECT_EQ(manager().windowTitle(), "Slide Manager - [list.sld]");
    // Once the opened file is removed, ShowCaption leaves its name out of the title.
    QFile::remove(file);
    manager().ShowCaption();
    EXPECT_EQ(manager().windowTitle(), "Slide Manager");
}

TEST_F(SlideManagerTest, ABadFileGivesItsMessageAndKeepsTheList)
{
    list().Folder = folder;
    list().Entries = {"a.png"};
    manager().listRestored();
    openManager();
    QFile half(dir.filePath("half.sld"));
    ASSERT_TRUE(half.open(QIODevice::WriteOnly));
    // Cutting one byte leaves an odd number of bytes, which decodes as an invalid format.
    half.write(encodeSlideLines({folder, "b.png"}).chopped(1));
    half.close();
    host.fileNames.push_back(half.fileName());
    manager().OpenButton->click();
    EXPECT_EQ(host.shown, QStringList({"Invalid file format!"}));
    // The list and folder from before the failed open are kept.
    EXPECT_EQ(listed(), QStringList({"a.png*"}));
    EXPECT_EQ(manager().FolderEdit->text(), folder);
}

TEST_F(SlideManagerTest, TheSaveQuestionGuardsChangesOnClose)
{
    list().Folder = folder;
    list().Entries = {"b.png", "a.png"};
    list().IsModify = true;
    manager().listRestored();
    openManager();

    // Cancel, and Yes whose save dialog is cancelled, keep the window and the changes.
    host.answers = {UiHost::Answer::Cancel, UiHost::Answer::Yes};
    host.fileNames.push_back(std::nullopt);
    manager().CloseButton->click();
    manager().CloseButton->click();
    EXPECT_TRUE(manager().isVisible());
    EXPECT_TRUE(list().IsModify);
    // The question is asked on each Close, and neither answer closes the window or clears
    // IsModify.
    EXPECT_EQ(host.shown, QStringList({kSaveSlides, kSaveSlides}));

    // Yes with a name saves, then the window closes.
    host.answers = {UiHost::Answer::Yes};
    host.fileNames.push_back(dir.filePath("saved.sld"));
    manager().CloseButton->click();
    EXPECT_FALSE(manager().isVisible());
    EXPECT_FALSE(list().IsModify);
    EXPECT_EQ(list().FileName, dir.filePath("saved.sld"));
    QString savedFolder;
    QStringList saved;
    // Reading the saved file back shows the entries in their unsorted order.
    ASSERT_TRUE(OpenSlideFile(dir.filePath("saved.sld"), savedFolder, saved).ok());
    EXPECT_EQ(saved, QStringList({"b.png", "a.png"}));
}

TEST_F(SlideManagerTest, NoKeepsTheChangesInMemoryAndLoadAsksFirst)
{
    showFolder(folder);
    list().Folder = folder;
    list().Entries = {"a.png"};
    list().IsModify = true;
    manager().listRestored();
    openManager();
    // Cancel on the question before Load leaves the list as it was.
    host.answers = {UiHost::Answer::Cancel};
    manager().LoadButton->click();
    EXPECT_EQ(listed(), QStringList({"a.png*"}));
    host.answers = {UiHost::Answer::No};
    manager().LoadButton->click();
    // After No, Load replaces the list with the shown folder's pictures, with no new question.
    EXPECT_EQ(list().Entries, QStringList({"a.png", "b.png", "C.png"}));
    host.answers = {UiHost::Answer::No};
    // No closes without saving, and the changes stay marked as modified in memory.
    manager().CloseButton->click();
    EXPECT_FALSE(manager().isVisible());
    EXPECT_TRUE(list().IsModify);
}

TEST_F(SlideManagerTest, AFailedSaveNamesTheFileAndTheReasonAndStaysModified)
{
    list().Folder = folder;
    list().Entries = {"a.png"};
    list().IsModify = true;
    manager().listRestored();
    openManager();
    const QString target = dir.filePath("no/such/folder/list.sld");
    host.fileNames.push_back(target);
    manager().SaveAsButton->click();
    ASSERT_EQ(host.shown.size(), 1);
    // The message names the target in quotes, followed by a non-empty reason from the failed
    // write.
    EXPECT_TRUE(host.shown[0].startsWith("Unable to save slides to \"" + target + "\": "))
        << host.shown[0].toStdString();
    EXPECT_GT(host.shown[0].size(), QString("Unable to save slides to \"" + target + "\": ").size());
    EXPECT_TRUE(list().IsModify);
    // The chosen name is kept as the list's file name even though the save failed, so Save stays
    // on.
    EXPECT_EQ(list().FileName, target);
    EXPECT_TRUE(manager().SaveButton->isEnabled());

    // A list none of whose files exists is refused before anything is written.
    list().Entries = {"gone.png"};
    manager().listRestored();
    host.fileNames.push_back(dir.filePath("none.sld"));
    manager().SaveAsButton->click();
    EXPECT_EQ(host.shown.last(), "Image files do not exist!");
    EXPECT_FALSE(QFile::exists(dir.filePath("none.sld")));
}

} // namespace
