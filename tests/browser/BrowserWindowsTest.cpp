/*
 * These tests drive the full main window through ScriptedUiHost, which hands out scripted answers,
 * file names, fonts and dialog steps and records each message shown. They cover the browser's
 * folder listing and ordering, loading the chosen picture, selection with modifiers and keys,
 * navigation buttons, and file and folder commands. They also cover the options dialogs and
 * pictures opened from outside. Each test writes pictures into a temporary dir, points the folder
 * tree at a folder, and calls waitForPictures after each action before checking the document, the
 * FolderModel selection and host.shown.
 */
#include "app/ScriptedUiHost.h"
#include "app/ShownWindows.h"
#include "browser/BrowserCommands.h"
#include "browser/FolderTreeView.h"
#include "browser/OpenRequest.h"
#include "browser/TFilesViewForm.h"
#include "browser/TFolderTreeForm.h"
#include "browser/ThumbnailView.h"
#include "desktop/AppWindows.h"
#include "effects/TNewForm.h"
#include "image/ImageCommands.h"
#include "image/io/ImageWriter.h"
#include "image/source/PictureSource.h"
#include "main/TMainForm.h"
#include "settings/SettingsCommands.h"
#include "support/QStringPrinter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// This exact text is what host.shown records when a modified image would be replaced.
const QString kSaveImage = "Save image to file?";

// SetUp shows every window over the temporary dir with the scripted host. The helpers reach the
// main form's document, browser commands, thumbnail view and folder model.
class BrowserWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { windows = showWindowsIn(dir, host); }

    TMainForm& form() { return *windows->MainForm; }
    Document& doc() { return form().document(); }
    BrowserCommands& browser() { return form().browserCommands(); }
    ThumbnailView& view() { return *form().FileView; }
    FolderModel& folder() { return windows->Folder; }

    // The helper creates parent folders, writes a solid-colour image at quality 100, and returns
    // the full path so tests can compare against doc().FileName.
    QString picture(const QString& name, QRgb color, QSize size = {40, 30})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(WriteImageFile(image, path, 100));
        return path;
    }

    void showFolder(const QString& folder)
    {
        ASSERT_TRUE(form().FolderTree->setPath(folder));
        waitForPictures(form());
    }

    // The click lands at the centre of the thumbnail's rect, then the test waits so the chosen
    // picture has loaded.
    void click(int index, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(view().viewport(), Qt::LeftButton, modifiers, view().itemRect(index).center());
        waitForPictures(form());
    }

    // Titles are collected in folder order, which is the order the view shows.
    QStringList titles()
    {
        QStringList t;
        for (int i = 0; i < folder().count(); ++i)
            t << view().title(i);
        return t;
    }

    QTemporaryDir dir;
    ScriptedUiHost host;
    // The windows are held by unique_ptr so the restart case can destroy them and build new ones
    // on the same host.
    std::unique_ptr<AppWindows> windows;
};

TEST_F(BrowserWindowsTest, AFolderListsAtOnceFillsInAndShowsItsFirstPicture)
{
    picture("f/img10.png", 0xFF0000FF);
    picture("f/img2.png", 0xFF00FF00);
    QFile broken(dir.filePath("f/bad.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    showFolder(dir.filePath("f"));
    // img2 comes before img10, so the names compare numerically, and bad.jpg is listed after both
    // PNG files.
    EXPECT_EQ(titles(), QStringList({"img2.png", "img10.png", "bad.jpg"}));
    EXPECT_EQ(doc().FileName, dir.filePath("f/img2.png"));
    EXPECT_EQ(doc().ShapeBuffer.pixel(0, 0), 0xFF00FF00);
    EXPECT_TRUE(view().hasPicture(0));
    // The unreadable file keeps an entry but gets no thumbnail.
    EXPECT_FALSE(view().hasPicture(2));
    EXPECT_FALSE(form().ScanPanel->isVisible());
    EXPECT_TRUE(form().SelectFileItem->isEnabled());
    EXPECT_TRUE(form().RenameFileItem->isEnabled());

    // The unreadable picture reports only when chosen, with the reader's reason; the shown picture
    // stays with its name, size and highlighted thumbnail.
    const QString sizeShown = form().StatusPanels[3]->text();
    click(2);
    // The expected message is built from the loader's own reason, so the test does not depend on
    // the reader's wording.
    const QString reason = loadPicture({dir.filePath("f/bad.jpg"), {}, {}}).reason;
    ASSERT_FALSE(reason.isEmpty());
    EXPECT_EQ(host.shown, QStringList({"Unable to load image!\r" + reason}));
    EXPECT_EQ(doc().FileName, dir.filePath("f/img2.png"));
    EXPECT_EQ(doc().ShapeBuffer.pixel(0, 0), 0xFF00FF00);
    EXPECT_EQ(folder().current(), 0);
    EXPECT_TRUE(folder().isSelected(0));
    EXPECT_FALSE(folder().isSelected(2));
    EXPECT_FALSE(sizeShown.isEmpty());
    EXPECT_EQ(form().StatusPanels[3]->text(), sizeShown);
    EXPECT_TRUE(form().StatusPanels[4]->text().endsWith("img2.png"));
}

// Under the progress rows the strip can be shorter than a thumbnail; given its room back, it
// shows its first row whole again, and a thumbnail taller than the strip shows its top.
TEST_F(BrowserWindowsTest, TheStripShowsItsFirstRowWholeOnceItHasTheRoom)
{
    // Two-digit numbering keeps the 24 names in a fixed order.
    for (int i = 0; i < 24; ++i)
        picture(QString("t/p%1.png").arg(i, 2, 10, QChar('0')), 0xFF000000 + i);
    showFolder(dir.filePath("t"));
    const int top = view().itemRect(0).top();
    // At 60 pixels high the strip is shorter than a thumbnail, and ensureVisible on the first item
    // must not scroll it out of place.
    view().resize(view().width(), 60);
    view().ensureVisible(0);
    EXPECT_EQ(view().itemRect(0).top(), top);
    view().verticalScrollBar()->setValue(30);
    view().resize(view().width(), 150);
    // The scroll range is still above 30, so a value of 0 comes from the view restoring its first
    // row, not from the range clamping it.
    ASSERT_GT(view().verticalScrollBar()->maximum(), 30);
    EXPECT_EQ(view().itemRect(0).top(), top);
    EXPECT_EQ(view().verticalScrollBar()->value(), 0);
}

TEST_F(BrowserWindowsTest, SelectionWithModifiersLoadsOnlyASingleChoice)
{
    for (const char* n : {"a.png", "b.png", "c.png", "d.png"})
        picture(QString("s/") + n, 0xFF808080);
    showFolder(dir.filePath("s"));
    click(1);
    EXPECT_EQ(doc().FileName, dir.filePath("s/b.png"));
    // A shift-click extends the selection from item 1 to item 3 but loads nothing, so b.png stays
    // shown.
    click(3, Qt::ShiftModifier);
    EXPECT_EQ(folder().selection().ThumbSelection, QList<bool>({false, true, true, true}));
    // Rename needs exactly one selected file, while copy works on any selection.
    EXPECT_FALSE(form().RenameFileItem->isEnabled());
    EXPECT_TRUE(form().CopyFileItem->isEnabled());
    EXPECT_EQ(doc().FileName, dir.filePath("s/b.png"));
    // Dragged out to a file manager, the selection offers its files.
    EXPECT_EQ(view().selectedUrls(),
              (QList<QUrl>{QUrl::fromLocalFile(dir.filePath("s/b.png")), QUrl::fromLocalFile(dir.filePath("s/c.png")),
                           QUrl::fromLocalFile(dir.filePath("s/d.png"))}));
    // Empty space clears everything and loads nothing.
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, QPoint(view().viewport()->width() - 2, 2));
    EXPECT_EQ(folder().selectedCount(), 0);
    EXPECT_FALSE(form().CopyFileItem->isEnabled());
    EXPECT_EQ(doc().FileName, dir.filePath("s/b.png"));
}

TEST_F(BrowserWindowsTest, NavigationStopsAtTheEnds)
{
    for (const char* n : {"a.png", "b.png", "c.png"})
        picture(QString("n/") + n, 0xFF808080);
    showFolder(dir.filePath("n"));
    // Previous at the first picture and Next at the last both leave the current index unchanged.
    form().PreviousButton->click();
    waitForPictures(form());
    EXPECT_EQ(folder().current(), 0);
    form().EndButton->click();
    waitForPictures(form());
    EXPECT_EQ(doc().FileName, dir.filePath("n/c.png"));
    form().NextButton->click();
    waitForPictures(form());
    EXPECT_EQ(folder().current(), 2);
    form().PreviousButton->click();
    waitForPictures(form());
    EXPECT_EQ(doc().FileName, dir.filePath("n/b.png"));
    form().StartButton->click();
    waitForPictures(form());
    EXPECT_EQ(doc().FileName, dir.filePath("n/a.png"));

    QDir().mkpath(dir.filePath("empty"));
    showFolder(dir.filePath("empty"));
    // In an empty folder Start is disabled, and clicking Start and End must leave the count at 0.
    EXPECT_FALSE(form().StartButton->isEnabled());
    form().StartButton->click();
    waitForPictures(form());
    form().EndButton->click();
    waitForPictures(form());
    EXPECT_EQ(folder().count(), 0);
}

TEST_F(BrowserWindowsTest, KeysMoveTheChoiceWithinTheFolderAndShowItsPicture)
{
    for (const char* n : {"a.png", "b.png", "c.png", "d.png"})
        picture(QString("k/") + n, 0xFF808080);
    showFolder(dir.filePath("k"));
    // Each key is paired with the expected current index: End goes to 3, Right at the end stays at
    // 3, Left goes to 2, Home goes to 0, Left at the start stays at 0, and Right goes to 1.
    const struct {
        Qt::Key key;
        int current;
    } presses[] = {
        {Qt::Key_End, 3},  {Qt::Key_Right, 3}, {Qt::Key_Left, 2},
        {Qt::Key_Home, 0}, {Qt::Key_Left, 0},  {Qt::Key_Right, 1},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(QKeySequence(press.key).toString().toStdString());
        QTest::keyClick(&view(), press.key);
        waitForPictures(form());
        EXPECT_EQ(folder().current(), press.current);
        // After a key press the selection is exactly the current file, and that file is the one
        // loaded.
        EXPECT_EQ(folder().selectedFiles(), QStringList({folder().file(press.current)}));
        EXPECT_EQ(doc().FileName, folder().file(press.current));
    }
}

TEST_F(BrowserWindowsTest, CancelAtTheSaveQuestionKeepsTheImageAndReselectsItsThumbnail)
{
    picture("q/a.png", 0xFFFF0000);
    picture("q/b.png", 0xFF00FF00);
    showFolder(dir.filePath("q"));
    // Marking the raster as edited makes the next change of picture ask the save question.
    doc().rasterEdited();
    // Cancel keeps a.png loaded, puts the highlight back on thumbnail 0, and must not leave
    // IsCancel set.
    host.answers = {UiHost::Answer::Cancel};
    click(1);
    EXPECT_EQ(host.shown, QStringList({kSaveImage}));
    EXPECT_EQ(doc().FileName, dir.filePath("q/a.png"));
    EXPECT_EQ(folder().selection().ThumbSelection, QList<bool>({true, false}));
    EXPECT_FALSE(browser().IsCancel);

    // No discards the edits and loads b.png unmodified.
    host.answers = {UiHost::Answer::No};
    click(1);
    EXPECT_EQ(doc().FileName, dir.filePath("q/b.png"));
    EXPECT_FALSE(doc().IsModify());
    // The thumbnail of the picture already shown loads nothing again.
    click(1);
    // The only two messages are the save questions from the first two clicks; the third click on
    // the shown picture asks nothing.
    EXPECT_EQ(host.shown.size(), 2);
}

TEST_F(BrowserWindowsTest, AFolderChosenDuringAScanDropsTheOldScansPictures)
{
    // Thirty 400x300 pictures keep the scan running long enough for the scan panel to be visible
    // when the folder changes.
    for (int i = 0; i < 30; ++i)
        picture(QString("old/p%1.png").arg(i), 0xFFFF0000, {400, 300});
    picture("new/only.png", 0xFF0000FF);
    ASSERT_TRUE(form().FolderTree->setPath(dir.filePath("old")));
    EXPECT_TRUE(form().ScanPanel->isVisibleTo(&form()));
    ASSERT_TRUE(form().FolderTree->setPath(dir.filePath("new")));
    waitForPictures(form());
    ASSERT_EQ(titles(), QStringList({"only.png"}));
    // Thumbnail 0 must be the new folder's blue picture, not a red one left over from the old
    // scan.
    EXPECT_EQ(view().picture(0).pixel(0, 0), 0xFF0000FF);
    EXPECT_FALSE(form().ScanPanel->isVisibleTo(&form()));
    EXPECT_EQ(doc().FileName, dir.filePath("new/only.png"));
}

TEST_F(BrowserWindowsTest, PasteFilesAsksAndSelectsWhatItPasted)
{
    picture("from/a.png", 0xFF00FF00);
    picture("from/b.png", 0xFF00FF00);
    picture("to/a.png", 0xFFFF0000);
    showFolder(dir.filePath("from"));
    // All files are selected and copied. Paste is disabled while the browser is still in the
    // source folder.
    form().SelectFileItem->trigger();
    form().CopyFileItem->trigger();
    EXPECT_FALSE(form().PasteFileItem->isEnabled());
    showFolder(dir.filePath("to"));
    ASSERT_TRUE(form().PasteFileItem->isEnabled());
    // Answering No to the overwrite question keeps the red to/a.png. b.png is still pasted, and
    // both pasted names end up selected.
    host.answers = {UiHost::Answer::No};
    form().PasteFileItem->trigger();
    waitForPictures(form());
    EXPECT_EQ(host.shown, QStringList({"File \"a.png\" already exists! Overwrite it?"}));
    EXPECT_EQ(titles(), QStringList({"a.png", "b.png"}));
    EXPECT_EQ(folder().selection().ThumbSelection, QList<bool>({true, true}));
    EXPECT_EQ(QImage(dir.filePath("to/a.png")).pixel(0, 0), 0xFFFF0000);
    EXPECT_TRUE(view().hasPicture(1));
    EXPECT_FALSE(form().ScanPanel->isVisibleTo(&form()));
}

TEST_F(BrowserWindowsTest, DeleteStopsAtTheFirstFileThatCannotGo)
{
    for (const char* n : {"a.png", "b.png", "c.png"})
        picture(QString("d/") + n, 0xFF808080);
    showFolder(dir.filePath("d"));
    click(2);
    // Save is disabled while the shown picture, c.png, matches its file on disk.
    EXPECT_FALSE(form().SaveItem->isEnabled());
    form().SelectFileItem->trigger();
    // b.png is removed behind the browser's back. The expected result has c.png deleted, the
    // failure on b.png ending the run, and a.png untouched.
    QFile::remove(dir.filePath("d/b.png"));
    form().DeleteFileItem->trigger();
    waitForPictures(form());
    EXPECT_EQ(host.shown, QStringList({"Unable to delete file!\rTry to run the program as administrator."}));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("d/c.png")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("d/a.png")));
    // b.png is still listed even though its file is gone.
    EXPECT_EQ(titles(), QStringList({"a.png", "b.png"}));
    // The shown picture lost its file, so it may be saved again.
    EXPECT_TRUE(form().SaveItem->isEnabled());
}

TEST_F(BrowserWindowsTest, RenameRefusesSameAndTakenNames)
{
    picture("r/a.png", 0xFF808080);
    picture("r/b.png", 0xFF808080);
    showFolder(dir.filePath("r"));
    // Three renames are scripted. "a" repeats the current name and "b" is taken, so both are
    // refused with a message. "A" differs only in case and is accepted, and the extension is kept.
    host.fileNames = {QString("a"), QString("b"), QString("A")};
    form().RenameFileItem->trigger();
    form().RenameFileItem->trigger();
    form().RenameFileItem->trigger();
    EXPECT_EQ(host.shown,
              QStringList({"Rename File", "This name already exists!", "Rename File", "This name already exists!",
                           "Rename File"}));
    EXPECT_EQ(titles(), QStringList({"A.png", "b.png"}));
    EXPECT_EQ(doc().FileName, dir.filePath("r/A.png"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("r/b.png")));
}

TEST_F(BrowserWindowsTest, RenamingTheShownFolderKeepsThePictureShownAndHighlighted)
{
    picture("t/photos/a.png", 0xFF0000FF);
    picture("t/photos/b.png", 0xFF00FF00);
    showFolder(dir.filePath("t/photos"));
    click(1);
    // Renaming the folder that holds the shown picture must move the document's path, the listing
    // and the selection to the new folder.
    host.fileNames = {QString("renamed")};
    form().RenameFolderItem->trigger();
    waitForPictures(form());
    EXPECT_EQ(host.shown, QStringList({"Rename Folder"}));
    const QString b = dir.filePath("t/renamed/b.png");
    EXPECT_EQ(folder().folder(), dir.filePath("t/renamed"));
    EXPECT_EQ(doc().FileName, b) << "a later save goes to the file's new path";
    EXPECT_EQ(doc().ShapeBuffer.pixel(0, 0), 0xFF00FF00);
    EXPECT_EQ(folder().selectedFiles(), QStringList({b}));
}

TEST_F(BrowserWindowsTest, PasteFolderIsOfferedOnlyOutsideTheCopiedFolder)
{
    picture("tree/photos/inner/x.png", 0xFF808080);
    picture("tree/photos/x.png", 0xFF808080);
    QDir().mkpath(dir.filePath("tree/photos2"));
    QDir().mkpath(dir.filePath("tree/other/photos"));
    picture("tree/other/photos/x.png", 0xFFFF0000);
    showFolder(dir.filePath("tree/photos"));
    form().CopyFolderItem->trigger();
    // Paste Folder stays disabled in the copied folder itself, inside it, and in photos2. Only
    // tree/other enables it.
    EXPECT_FALSE(form().PasteFolderItem->isEnabled());
    showFolder(dir.filePath("tree/photos/inner"));
    EXPECT_FALSE(form().PasteFolderItem->isEnabled());
    showFolder(dir.filePath("tree/photos2"));
    EXPECT_FALSE(form().PasteFolderItem->isEnabled());
    showFolder(dir.filePath("tree/other"));
    ASSERT_TRUE(form().PasteFolderItem->isEnabled());
    // YesToAll answers the first overwrite question and covers any later ones, so exactly one
    // question is shown. The inner subfolder is copied as well, and the tree then moves into the
    // pasted folder.
    host.answers = {UiHost::Answer::YesToAll};
    form().PasteFolderItem->trigger();
    waitForPictures(form());
    EXPECT_EQ(host.shown, QStringList({"File \"photos/x.png\" already exists! Overwrite it?"}));
    EXPECT_EQ(QImage(dir.filePath("tree/other/photos/x.png")).pixel(0, 0), 0xFF808080);
    EXPECT_EQ(QImage(dir.filePath("tree/other/photos/inner/x.png")).pixel(0, 0), 0xFF808080);
    EXPECT_EQ(form().FolderTree->path(), dir.filePath("tree/other/photos"));
}

TEST_F(BrowserWindowsTest, FileViewOptionsRefilterTheFolderAndKeepTheShownPicture)
{
    for (const char* n : {"a.gif", "b.bmp", "c.png", "d.jpg"})
        picture(QString("o/") + n, 0xFF808080);
    showFolder(dir.filePath("o"));
    // The initial order is gif, png, jpg, bmp, and the first listed picture, a.gif, is loaded.
    EXPECT_EQ(titles(), QStringList({"a.gif", "c.png", "d.jpg", "b.bmp"}));
    EXPECT_EQ(doc().FileName, dir.filePath("o/a.gif"));
    // The dialog step sets the width and expects the height spin to follow it. It then unchecks
    // pattern flag 3 before accepting.
    host.modalSteps.push_back([](QDialog& d) {
        auto& form = static_cast<TFilesViewForm&>(d);
        form.WidthSpin->setValue(150);
        EXPECT_EQ(form.HeightSpin->value(), 150);
        form.ExtChecks[3]->setChecked(false);
        return int(QDialog::Accepted);
    });
    form().FilesViewItem->trigger();
    waitForPictures(form());
    // a.gif drops out of the listing and the order changes, yet the shown picture stays a.gif.
    EXPECT_EQ(titles(), QStringList({"d.jpg", "c.png", "b.bmp"}));
    EXPECT_EQ(form().state().Thumbnails.MaxHeight, 150);
    EXPECT_EQ(doc().FileName, dir.filePath("o/a.gif"));
    EXPECT_FALSE(browser().IsCancel);
}

TEST_F(BrowserWindowsTest, SavingIntoTheShownFolderAddsAndSelectsItsThumbnail)
{
    picture("v/a.png", 0xFF808080);
    showFolder(dir.filePath("v"));
    // Accepting the New dialog creates a fresh image. Save As then takes the scripted path and
    // filter index 3.
    host.modalSteps.push_back([](QDialog&) { return int(QDialog::Accepted); });
    form().NewItem->trigger();
    host.fileNames.push_back(dir.filePath("v/new.png"));
    host.saveFilterIndexes.push_back(3);
    form().SaveAsItem->trigger();
    // The save runs through the form's job queue, so the test waits for it before checking the
    // listing.
    form().jobs().waitForDone();
    waitForPictures(form());
    ASSERT_EQ(titles(), QStringList({"a.png", "new.png"}));
    EXPECT_EQ(folder().selection().ThumbSelection, QList<bool>({false, true}));
    EXPECT_TRUE(view().hasPicture(1));
    EXPECT_EQ(doc().FileName, dir.filePath("v/new.png"));
    EXPECT_FALSE(doc().IsModify());
}

// Each way in opens x2 while the browser shows another folder; then the folder is listed again
// in each way. The highlighted thumbnail is the picture shown, and Next walks that folder.
TEST_F(BrowserWindowsTest, APictureOpenedFromOutsideMovesTheBrowserToItsFolderAndStaysHighlighted)
{
    const QString a = picture("shown/a.png", 0xFF0000FF);
    picture("other/x1.png", 0xFFFF0000);
    const QString x2 = picture("other/x2.png", 0xFF00FF00);
    const QString x3 = picture("other/x3.png", 0xFF00FFFF);
    // The settings file is saved while x2 is shown in "other", so loading it through Open Settings
    // brings x2 back.
    const QString settingsFile = dir.filePath("x2.dat");
    showFolder(dir.filePath("other"));
    click(1);
    ASSERT_TRUE(form().settingsCommands().SaveSettings(settingsFile));
    const struct {
        const char* how;
        std::function<void()> open;
    } ways[] = {
        {"command line",
         [&] {
             form().OpenRequested(openRequestForArguments({"vistrel", x2}));
         }},
        {"drop",
         [&] {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(x2)});
             QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&form(), &enter);
             QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&form(), &drop);
         }},
        {"Open Image",
         [&] {
             host.fileNames.push_back(x2);
             form().OpenItem->trigger();
         }},
        {"Open Settings",
         [&] {
             host.fileNames.push_back(settingsFile);
             form().OpenSetItem->trigger();
         }},
        {"thumbnail",
         [&] {
             showFolder(dir.filePath("other"));
             click(1);
         }},
    };
    const QString restartFile = dir.filePath("restart.dat");
    // The restart case saves settings, destroys the windows, builds new ones on the same host, and
    // loads the settings again.
    const struct {
        const char* how;
        std::function<void()> list;
    } listings[] = {
        {"as opened", [] {}},
        {"Refresh", [&] { form().RefreshItem->trigger(); }},
        {"File View OK",
         [&] {
             host.modalSteps.push_back([](QDialog&) { return int(QDialog::Accepted); });
             form().FilesViewItem->trigger();
         }},
        {"restart",
         [&] {
             ASSERT_TRUE(form().settingsCommands().SaveSettings(restartFile));
             windows.reset();
             windows = showWindowsIn(dir, host);
             ASSERT_TRUE(form().settingsCommands().LoadSettings(restartFile));
         }},
    };
    // Five ways times four listings make 20 runs. Each run starts from shown/a.png so every open
    // really moves the browser.
    for (const auto& way : ways) {
        for (const auto& listing : listings) {
            SCOPED_TRACE(testing::Message() << way.how << ", " << listing.how);
            showFolder(dir.filePath("shown"));
            ASSERT_EQ(doc().FileName, a);
            way.open();
            waitForPictures(form());
            listing.list();
            waitForPictures(form());
            ASSERT_EQ(doc().FileName, x2);
            EXPECT_EQ(folder().folder(), dir.filePath("other"));
            EXPECT_EQ(form().FolderTree->path(), dir.filePath("other"));
            EXPECT_EQ(folder().selectedFiles(), QStringList({x2}));
            // Index 1 is x2 in "other", so the highlight follows the shown picture.
            EXPECT_EQ(folder().current(), 1);

            // Next must go to x3, which proves the browser walks the folder of the picture opened.
            form().NextButton->click();
            waitForPictures(form());
            EXPECT_EQ(doc().FileName, x3);
        }
    }
}

// With GIFs left out of the listing, a GIF opened from outside still takes the browser to its
// folder; no thumbnail is highlighted, and the folder's first picture does not replace it.
TEST_F(BrowserWindowsTest, APictureTheListingLeavesOutStaysShownWithNothingHighlighted)
{
    picture("shown/a.png", 0xFF0000FF);
    picture("other/x1.png", 0xFFFF0000);
    const QString gif = picture("other/x2.gif", 0xFF00FF00);
    showFolder(dir.filePath("shown"));
    // Turning flag 3 off and rebuilding the filter removes GIFs from the listing before the GIF is
    // opened.
    windows->State.Thumbnails.ExtArr[3] = false;
    windows->State.Thumbnails.rebuildFilter();
    form().OpenRequested(openRequestForArguments({"vistrel", gif}));
    waitForPictures(form());
    EXPECT_EQ(doc().FileName, gif);
    EXPECT_EQ(folder().folder(), dir.filePath("other"));
    EXPECT_EQ(titles(), QStringList({"x1.png"}));
    EXPECT_EQ(folder().selectedCount(), 0);
    // With the shown file absent from the listing, current is -1 and nothing is selected. Next
    // then starts at the first listed picture.
    EXPECT_EQ(folder().current(), -1);
    form().NextButton->click();
    waitForPictures(form());
    EXPECT_EQ(doc().FileName, dir.filePath("other/x1.png"));
}

TEST_F(BrowserWindowsTest, AFolderTheProgramOpensStartsAtItsFirstReadablePictureAndSaysWhatItSkipped)
{
    // Two unreadable files sort before the one readable picture, p3.png.
    for (const char* name : {"p1.png", "p2.png"}) {
        QFile broken(dir.filePath(QString("s2/") + name));
        QDir().mkpath(dir.filePath("s2"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }
    const QString good = picture("s2/p3.png", 0xFF00FF00);
    showFolder(dir.filePath("s2"));
    EXPECT_EQ(doc().FileName, good);
    EXPECT_EQ(folder().current(), 2);
    // When the program opens a folder itself, skipped pictures produce no message box, only a
    // status bar line naming them.
    EXPECT_TRUE(host.shown.isEmpty()) << host.shown.join('|').toStdString();
    EXPECT_EQ(form().statusBar()->currentMessage(), "Skipped, cannot be read: p1.png, p2.png");

    // Chosen by the user, an unreadable picture still says so.
    click(0);
    EXPECT_EQ(host.shown,
              QStringList({"Unable to load image!\r" + loadPicture({dir.filePath("s2/p1.png"), {}, {}}).reason}));
}

TEST_F(BrowserWindowsTest, FolderTreeOptionsSetTheFontButtonsAndLines)
{
    // The scripted host returns this font when the dialog's font button asks for one. The dialog
    // step also turns buttons off and lines on.
    ShapeFont chosen = windows->State.FolderTree.Font;
    chosen.Name = "Liberation Serif";
    chosen.SetSize(13);
    host.fonts = {chosen};
    host.modalSteps.push_back([](QDialog& d) {
        auto& options = static_cast<TFolderTreeForm&>(d);
        options.FontButton->click();
        options.ButtonsCheck->setChecked(false);
        options.LinesCheck->setChecked(true);
        return int(QDialog::Accepted);
    });
    form().FolderTreeItem->trigger();
    const FolderTreeOptions& tree = windows->State.FolderTree;
    EXPECT_EQ(tree.Font.Name, "Liberation Serif");
    EXPECT_EQ(tree.Font.Size(), 13);
    EXPECT_FALSE(tree.ShowButtons);
    EXPECT_TRUE(tree.ShowLines);
    EXPECT_EQ(form().FolderTree->font().family(), "Liberation Serif");
}

// Folder "a" has a subfolder and a sibling below it: a line runs down through its row, and its
// box (+) sits in the middle of its cell.
TEST_F(BrowserWindowsTest, FolderTreeDrawsButtonsAndLinesAsTheOptionsSay)
{
    // Folder "a" gets a child so it draws an expand box, and a sibling "b" so the line continues
    // below it. Collapsing the folder and scrolling to it keeps its row on screen.
    QDir().mkpath(dir.filePath("t/a/inner"));
    QDir().mkpath(dir.filePath("t/b"));
    FolderTreeView& tree = *form().FolderTree;
    ASSERT_TRUE(tree.setPath(dir.filePath("t/a")));
    ASSERT_TRUE(tree.model()->hasChildren(tree.currentIndex()));
    tree.collapse(tree.currentIndex());
    tree.scrollTo(tree.currentIndex());
    struct Case {
        bool buttons;
        bool lines;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        FolderTreeOptions options = windows->State.FolderTree;
        options.ShowButtons = c.buttons;
        options.ShowLines = c.lines;
        tree.applyOptions(options);
        const QRect item = tree.visualRect(tree.currentIndex());
        const QImage shot = tree.viewport()->grab().toImage();
        const QRgb base = tree.palette().color(QPalette::Base).rgb();
        // x is the centre of the branch column left of the item. For example, with item.left 60
        // and indentation 20, x = 60 - 20 + 10 = 50. y is the row's vertical middle.
        const int x = item.left() - tree.indentation() + tree.indentation() / 2;
        const int y = item.top() + item.height() / 2;
        int linePixels = 0;
        // Only rows above y - 5 are scanned, so the box around y does not count as line pixels.
        for (int row = item.top(); row < y - 5; ++row)
            linePixels += shot.pixel(x, row) != base;
        EXPECT_EQ(linePixels > 0, c.lines) << c.buttons << c.lines;
        // The pixel 4 to the left of the centre point lies inside the box, so it differs from the
        // base colour exactly when buttons are shown.
        EXPECT_EQ(shot.pixel(x - 4, y) != base, c.buttons) << c.buttons << c.lines;
    }
}

} // namespace
