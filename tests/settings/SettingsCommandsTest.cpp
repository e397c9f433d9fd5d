/*
 * Runs the whole window set under a scripted UI host, with the configuration and home folders
 * redirected into a temporary folder, to check SettingsCommands. The host supplies queued answers
 * and file names and records every message shown, and the tests compare those. restart destroys
 * and rebuilds the windows, so only what went through the settings file survives it. Covered are
 * the delayed start-up load, state saved on close and restored at the next start, and window
 * placement when maximized. Also covered are the crop frame style, the undo history and metadata
 * after a load, the save questions before opening a settings file, and the messages for unreadable
 * or unwritable files.
 */
#include "settings/SettingsCommands.h"
#include "app/ScriptedUiHost.h"
#include "app/ShownWindows.h"
#include "browser/BrowserCommands.h"
#include "browser/FolderTreeView.h"
#include "desktop/AppWindows.h"
#include "effects/TCropForm.h"
#include "help/THelpForm.h"
#include "main/TMainForm.h"
#include "settings/SettingsLocation.h"
#include "shapes/ShapeFileFixtures.h"
#include "undo/UndoHistory.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/FileBytes.h"
#include "support/PictureFixtures.h"

namespace {

// These are the question texts recorded when closing or opening would drop an edited picture or
// edited shapes, asked in this order.
const QString kSaveImage = "Save image to file?";
const QString kSaveShapes = "Save shapes to file?";

// A program with its own configuration and Pictures folders.
class SettingsCommandsTest : public ::testing::Test {
protected:
    // XDG_CONFIG_HOME and HOME are redirected before start, so the default settings file and the
    // Pictures folder fall inside dir.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        savedHome = qgetenv("HOME");
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        qputenv("HOME", dir.filePath("home").toUtf8());
        ASSERT_TRUE(QDir().mkpath(pictures()));
        start();
    }

    void TearDown() override
    {
        // The windows are destroyed while the environment still points into dir, and only then are
        // the old values put back.
        windows.reset();
        qputenv("XDG_CONFIG_HOME", savedConfig);
        qputenv("HOME", savedHome);
    }

    void start()
    {
        windows = std::make_unique<AppWindows>(host);
        form().resize(1000, 800);
        form().show();
    }

    // Closes the program and starts it again, as far as the settings go.
    void restart()
    {
        windows.reset();
        start();
    }

    QString pictures() const { return dir.filePath("home/Pictures"); }
    TMainForm& form() { return *windows->MainForm; }
    Document& doc() { return form().document(); }
    SettingsCommands& settings() { return form().settingsCommands(); }

    // An edited, unsaved picture with two shapes, also unsaved.
    void editPicture()
    {
        // A 40×30 checker picture of kind qitCopy marked modified, plus a line and a rectangle.
        // shapesEdited marks the shapes modified too, so closing afterwards asks both save
        // questions.
        doc().replacePicture({checkerImage(40, 30, 0xFF204060, 0xFFFFFFFF), {}, {}, qitCopy, true});
        doc().QShapes.CreateQShape(5, 5, qsLine, 1.0f);
        doc().QShapes.CreateQShape(8, 8, qsRectangle, 1.0f);
        doc().shapesEdited();
    }

    QTemporaryDir dir;
    QByteArray savedConfig;
    QByteArray savedHome;
    ScriptedUiHost host;
    std::unique_ptr<AppWindows> windows;
};

TEST_F(SettingsCommandsTest, WithoutAFileTheStartUpLoadOpensThePicturesFolder)
{
    // The start-up load hangs on a 500 ms single-shot timer, and the tests call its handler
    // directly instead of waiting.
    EXPECT_EQ(settings().SetTimer->interval(), 500);
    EXPECT_TRUE(settings().SetTimer->isSingleShot());
    int done = 0;
    QObject::connect(&settings(), &SettingsCommands::startupLoadDone, [&done] { ++done; });
    // With no settings file the load opens the Pictures folder, sets IsCropForm, shows no message
    // and emits startupLoadDone once.
    settings().SetTimerTimer();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(form().FolderTree->path(), pictures());
    EXPECT_TRUE(doc().IsCropForm);
    EXPECT_TRUE(host.shown.isEmpty());
}

// Closing with an edited picture, answering No twice, and starting again brings everything back.
TEST_F(SettingsCommandsTest, TheStateSavedAtExitComesBackAtTheNextStart)
{
    const QString trip = dir.filePath("home/Pictures/trip");
    ASSERT_TRUE(QDir().mkpath(trip));
    form().browserCommands().openFolder(trip);
    editPicture();
    form().RedEyesItem->trigger();
    doc().CropShape.QPoints = {QPoint(3, 4), QPoint(20, 18)};
    doc().cropFrameMoved();
    windows->State.Thumbnails.MaxWidth = 222;
    form().StatusBarItem->trigger();
    // Two No answers decline saving the picture and the shapes; closing still writes the default
    // settings file holding the unsaved state.
    host.answers = {UiHost::Answer::No, UiHost::Answer::No};
    ASSERT_TRUE(form().close());
    EXPECT_EQ(host.shown, (QStringList{kSaveImage, kSaveShapes}));
    const QByteArray saved = readFileBytes(defaultSettingsFile());
    ASSERT_FALSE(saved.isEmpty());

    restart();
    int restored = 0;
    QObject::connect(&settings(), &SettingsCommands::slideListRestored, [&restored] { ++restored; });
    // The restore runs in the timer handler, and slideListRestored fires once.
    settings().SetTimerTimer();
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(doc().ShapeBuffer, checkerImage(40, 30, 0xFF204060, 0xFFFFFFFF));
    EXPECT_EQ(doc().ImageType, qitCopy);
    // Both modified flags come back, which keeps Save and Save Shapes enabled.
    EXPECT_TRUE(doc().IsModify() && doc().QShapesModify());
    EXPECT_EQ(doc().QShapes.count(), 2);
    EXPECT_TRUE(form().SaveItem->isEnabled());
    EXPECT_TRUE(form().SaveShapesItem->isEnabled());
    EXPECT_FALSE(form().StatusBarItem->isChecked());
    EXPECT_EQ(windows->State.Thumbnails.MaxWidth, 222);
    EXPECT_EQ(form().FolderTree->path(), trip);
    // The red-eye window is open on the stored frame, its fields as the frame's outer edges.
    EXPECT_TRUE(doc().IsCrop && doc().IsRed && windows->CropForm->IsRed && windows->CropForm->isVisible());
    EXPECT_EQ(doc().CropShape.QPoints, (QList<QPoint>{{3, 4}, {20, 18}}));
    const EdgeRect outer = doc().CropShape.GetFrameRect();
    EXPECT_EQ(windows->CropForm->LeftSpin->value(), outer.Left);
    EXPECT_EQ(windows->CropForm->BottomSpin->value(), outer.Bottom);
    // Written again by the restarted program: the same bytes.
    const QString again = dir.filePath("again.dat");
    ASSERT_TRUE(settings().SaveSettings(again));
    // Equal bytes show the round trip through restart lost or changed nothing; the hex form gives
    // a readable difference.
    EXPECT_EQ(readFileBytes(again).toHex(), saved.toHex());
}

// Writing a big picture into the settings takes seconds: nobody should watch a window that no
// longer answers, so every window is gone before the file is written.
TEST_F(SettingsCommandsTest, AtExitTheWindowsAreGoneBeforeTheSettingsAreWritten)
{
    windows->HelpForm->ShowHelp("a hint");
    editPicture();
    // Records the class name of each watched window hidden while the default settings file does
    // not yet exist. A window hidden only after the write would be missing.
    struct HideWatch : QObject {
        QStringList hiddenBeforeTheFile;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Hide && !QFile::exists(defaultSettingsFile()))
                hiddenBeforeTheFile << watched->metaObject()->className();
            return false;
        }
    } watch;
    form().installEventFilter(&watch);
    windows->HelpForm->installEventFilter(&watch);
    host.answers = {UiHost::Answer::No, UiHost::Answer::No};
    ASSERT_TRUE(form().close());
    // Sorting and removing duplicates make the check independent of hide order and of repeated
    // Hide events.
    watch.hiddenBeforeTheFile.sort();
    watch.hiddenBeforeTheFile.removeDuplicates();
    EXPECT_EQ(watch.hiddenBeforeTheFile, (QStringList{"THelpForm", "TMainForm"}));
    ASSERT_TRUE(QFile::exists(defaultSettingsFile()));

    // Hidden, not closed: the tooltip window comes back at the next start.
    restart();
    settings().SetTimerTimer();
    EXPECT_TRUE(windows->HelpForm->isVisible());
}

// A window closed maximized, started maximized (as the program starts) or loaded over a normal
// one: it fills the screen with its content laid out for that size, and returns to the stored bounds.
TEST_F(SettingsCommandsTest, AMaximizedWindowComesBackLaidOutForTheScreen)
{
    const QRect normal(60, 40, 500, 400);
    MainWindowOptions& stored = windows->State.MainWindow;
    stored.State = MainWindowOptions::Maximized;
    stored.Geometry = normal;
    const QString file = dir.filePath("maximized.dat");
    ASSERT_TRUE(settings().SaveSettings(file));
    const QRect screen = form().screen()->availableGeometry();
    // Each pass starts a fresh program. In the true pass the main window is already maximized when
    // the file is loaded.
    for (const bool startMaximized : {true, false}) {
        restart();
        if (startMaximized) {
            form().showMaximized();
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(settings().LoadSettings(file));
        QCoreApplication::processEvents();
        EXPECT_TRUE(form().isMaximized()) << startMaximized;
        EXPECT_EQ(form().frameGeometry(), screen) << startMaximized;
        // The status bar ending on the last row shows the content was laid out for the maximized
        // size, not the stored one.
        EXPECT_EQ(form().statusBar()->geometry().bottom(), form().height() - 1) << startMaximized;
        // The stored normal bounds stay as saved while maximized, and showNormal returns the
        // window to their size.
        EXPECT_EQ(windows->State.MainWindow.Geometry, normal) << startMaximized;
        form().showNormal();
        QCoreApplication::processEvents();
        EXPECT_EQ(form().geometry().size(), normal.size()) << startMaximized;
    }
}

// The frame is created with the initial handle colour and line style, and the file keeps them.
TEST_F(SettingsCommandsTest, TheCropFrameStartsWithTheInitialHandleColourAndStyle)
{
    const InitShapeProperties& init = windows->State.InitProperties;
    EXPECT_EQ(doc().CropShape.QPointColor, init.InitPointColor);
    EXPECT_EQ(doc().CropShape.QRectStyle, init.InitRectStyle);
    editPicture();
    form().CropItem->trigger();
    const QString file = dir.filePath("frame.dat");
    ASSERT_TRUE(settings().SaveSettings(file));
    // The frame's colour and style are spoiled after saving. Opening the file with two No answers
    // must bring back the initial values.
    doc().CropShape.QPointColor = 0;
    doc().CropShape.QRectStyle = psSolid;
    host.answers = {UiHost::Answer::No, UiHost::Answer::No};
    host.fileNames = {file};
    form().OpenSetItem->trigger();
    EXPECT_EQ(doc().CropShape.QPointColor, init.InitPointColor);
    EXPECT_EQ(doc().CropShape.QRectStyle, init.InitRectStyle);
}

TEST_F(SettingsCommandsTest, AStoredFolderThatIsGoneFallsBackToPictures)
{
    // A folder path that does not exist is written to the default file; at the next start the tree
    // falls back to Pictures.
    windows->State.FolderPath = dir.filePath("gone");
    ASSERT_TRUE(settings().SaveSettings(preparedSettingsFile()));
    restart();
    settings().SetTimerTimer();
    EXPECT_EQ(form().FolderTree->path(), pictures());
}

// Opening a settings file replaces the picture and its shapes only after the save questions.
TEST_F(SettingsCommandsTest, OpenSettingsAsksBeforeReplacingThePicture)
{
    const QString file = dir.filePath("other.dat");
    ASSERT_TRUE(settings().SaveSettings(file));
    struct Case {
        std::deque<UiHost::Answer> answers;
        QStringList asked;
        bool loaded;
    };
    // Cancel at the first question stops before the second. No then Cancel asks both and loads
    // nothing. Two No answers load the file, which holds no picture, so ImageType becomes qitNone.
    // The queued file name is used only when the load goes ahead.
    const Case cases[] = {
        {{UiHost::Answer::Cancel}, {kSaveImage}, false},
        {{UiHost::Answer::No, UiHost::Answer::Cancel}, {kSaveImage, kSaveShapes}, false},
        {{UiHost::Answer::No, UiHost::Answer::No}, {kSaveImage, kSaveShapes}, true},
    };
    for (const Case& c : cases) {
        editPicture();
        host.shown.clear();
        host.answers = c.answers;
        host.fileNames = {file};
        form().OpenSetItem->trigger();
        EXPECT_EQ(host.shown, c.asked);
        EXPECT_EQ(doc().ImageType, c.loaded ? qitNone : qitCopy);
        EXPECT_EQ(host.fileNames.empty(), c.loaded);
        if (c.loaded) {
            // The filter pairs descriptions and patterns separated by vertical bars, and the
            // chosen file must exist.
            EXPECT_EQ(host.lastFileDialog.filter, "Settings (*.dat)|*.dat|All Files (*.*)|*.*");
            EXPECT_TRUE(host.lastFileDialog.mustExist);
        }
        // The shapes are freed so each case's editPicture starts from the same list.
        doc().QShapes.FreeQShapes();
        host.fileNames.clear();
    }
}

// Also at a stored scale, where the view keeps its place instead of fitting the new picture.
TEST_F(SettingsCommandsTest, ARestoredPictureStartsANewHistory)
{
    editPicture();
    // Fit off stores a fixed scale, so the load keeps the view's place instead of fitting the
    // picture.
    form().state().View.Fit = false;
    const QString file = dir.filePath("scaled.dat");
    ASSERT_TRUE(settings().SaveSettings(file));
    const QImage saved = doc().ShapeBuffer;
    // Inverting leaves a step in the undo history; loading the settings must clear it and disable
    // Undo.
    form().InvertItem->trigger();
    ASSERT_TRUE(form().history().canUndo());
    host.answers = {UiHost::Answer::No, UiHost::Answer::No};
    host.fileNames = {file};
    form().OpenSetItem->trigger();
    EXPECT_EQ(doc().ShapeBuffer, saved);
    EXPECT_FALSE(form().history().canUndo());
    EXPECT_FALSE(form().UndoItem->isEnabled());
}

TEST_F(SettingsCommandsTest, APictureRestoredFromItsFileKeepsTheFileMetadataForTheNextSave)
{
    // Opening a real photo gives the document its file name and non-empty metadata. After close
    // and restart the picture comes back from that file with its metadata.
    const QString photo = writePortraitPhoto(dir.filePath("portrait.jpg"));
    host.fileNames = {photo};
    form().OpenItem->trigger();
    waitForPictures(form());
    ASSERT_EQ(doc().FileName, photo);
    ASSERT_FALSE(doc().Metadata.isEmpty());
    ASSERT_TRUE(form().close());
    restart();
    settings().SetTimerTimer();
    ASSERT_EQ(doc().FileName, photo);
    EXPECT_FALSE(doc().Metadata.isEmpty());
}

TEST_F(SettingsCommandsTest, ABadSettingsFileSaysSoAndKeepsWhatItRead)
{
    windows->State.MainWindow.FilePanelHeight = 155;
    windows->State.Thumbnails.MaxWidth = 321;
    const QString whole = dir.filePath("whole.dat");
    ASSERT_TRUE(settings().SaveSettings(whole));
    const QByteArray bytes = readFileBytes(whole);
    restart();
    editPicture();
    // With both marks cleared, opening asks no save question, so the only message is the load
    // failure.
    doc().restoreMarks(false, false, {});
    // Three bad files: empty, three bytes short, and one extra trailing byte; each must show the
    // single failure message.
    for (const QByteArray& bad : {QByteArray(), bytes.left(bytes.size() - 3), bytes + "x"}) {
        const QString file = dir.filePath("bad.dat");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bad);
        out.close();
        host.shown.clear();
        host.fileNames = {file};
        form().OpenSetItem->trigger();
        EXPECT_EQ(host.shown, QStringList{"Unable to load settings!"}) << bad.size();
    }
    // restart alone loads nothing, so 321 and 155 come from the sections read out of the bad files
    // before each failure.
    EXPECT_EQ(windows->State.Thumbnails.MaxWidth, 321);
    EXPECT_EQ(windows->State.MainWindow.FilePanelHeight, 155);
}

TEST_F(SettingsCommandsTest, SaveSettingsAsReportsAFailureOnTwoLines)
{
    host.fileNames = {dir.filePath("no/such/folder/settings.dat")};
    form().SaveSetAsItem->trigger();
    // The two lines are joined by a carriage return. The save dialog adds the suffix dat and
    // confirms before overwriting.
    EXPECT_EQ(host.shown, QStringList{"Unable to save settings!\rTry to run the program as administrator."});
    EXPECT_EQ(host.lastFileDialog.defaultSuffix, "dat");
    EXPECT_TRUE(host.lastFileDialog.confirmOverwrite);
    host.shown.clear();
    host.fileNames = {dir.filePath("kept.dat")};
    form().SaveSetAsItem->trigger();
    // A writable path saves without any message.
    EXPECT_TRUE(host.shown.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath("kept.dat")));
}

} // namespace
