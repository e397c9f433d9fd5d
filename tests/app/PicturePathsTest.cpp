/*
 * Tries every way the windows take a picture from a file against three fixtures: a portrait photo
 * must arrive upright with no message, while the size bomb and the broken file must give a null
 * image and, where the path has one, its refusal message. ScriptedUiHost plays the user: queued
 * fileNames answer file dialogs, modalSteps answer modal dialogs, and shown collects every
 * message. Each helper returns the image only when its path ended on the expected file, so a
 * refusal shows as a null image. A last test checks that saving a browsed photo keeps its camera
 * data.
 */
#include "app/ScriptedUiHost.h"
#include "app/ShownWindows.h"
#include "browser/FolderTreeView.h"
#include "browser/OpenRequest.h"
#include "browser/ThumbnailView.h"
#include "desktop/AppWindows.h"
#include "image/ImageCommands.h"
#include "image/io/ImageWriter.h"
#include "main/TMainForm.h"
#include "shapes/TQPicture.h"
#include "slides/FittedImage.h"
#include "slides/SlideCommands.h"
#include "slides/TScreenForm.h"
#include "slides/TSlideForm.h"
#include "slides/TSlideManForm.h"
#include "support/FileBytes.h"
#include "support/PictureFixtures.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Every way the windows get a picture from a file, each tried with a portrait phone photo, a size
// bomb and a broken file.
class PicturePathsTest : public ::testing::Test {
public:
    // New windows for each test, rooted in the temporary directory.
    void SetUp() override { windows = showWindowsIn(dir, host); }
    void TearDown() override { windows->ScreenForm->close(); }

    TMainForm& form() { return *windows->MainForm; }
    Document& doc() { return form().document(); }

    // A folder holding a plain picture first and then `fixture`, shown in the browser.
    QString folderWith(const std::function<QString(const QString&)>& fixture, const QString& name)
    {
        const QString folder = dir.filePath(name);
        QDir().mkpath(folder);
        QImage plain(8, 8, QImage::Format_RGB32);
        plain.fill(Qt::green);
        EXPECT_TRUE(WriteImageFile(plain, folder + "/a-plain.png", 100));
        // The broken fixture gets a .png name and the others .jpg; "b-" sorts it after the plain
        // picture.
        const QString file = fixture(folder + "/b-" + name + (name == "broken" ? ".png" : ".jpg"));
        // Showing the folder in the browser and waiting for its pictures gives the thumbnail and
        // Next paths something to read.
        EXPECT_TRUE(form().FolderTree->setPath(folder));
        waitForPictures(form());
        return file;
    }

    QImage openedByDialog(const QString& file)
    {
        // Queued as the answer to the Open dialog that the trigger below raises.
        host.fileNames.push_back(file);
        form().OpenItem->trigger();
        waitForPictures(form());
        // A refused file leaves the earlier document open, so comparing FileName turns that case
        // into a null image.
        return doc().FileName == file ? doc().ShapeBuffer : QImage();
    }

    QImage openedFromCommandLine(const QString& file)
    {
        // The program name comes first, as openRequestForArguments skips it.
        form().OpenRequested(openRequestForArguments({"vistrel", file}));
        waitForPictures(form());
        return doc().FileName == file ? doc().ShapeBuffer : QImage();
    }

    QImage thumbnail(const QString& file)
    {
        const int index = windows->Folder.indexOf(file);
        // A file not listed in the folder gives index -1 and a null image.
        return index >= 0 ? form().FileView->picture(index) : QImage();
    }

    QImage chosenByNext(const QString& file)
    {
        // Start and then Next should step from the plain picture onto the fixture; landing
        // anywhere else leaves FileName different and gives null.
        form().StartButton->click();
        waitForPictures(form());
        form().NextButton->click();
        waitForPictures(form());
        return doc().FileName == file ? doc().ShapeBuffer : QImage();
    }

    QImage slideShowOfTheFolder(const QString& file)
    {
        // Highlighted without being shown: a file that cannot be shown gives the highlight back.
        windows->Folder.makeCurrent(file);
        windows->State.Slides.Entries.clear(); // a show over the folder, not the slide list
        // Blanked first, so a picture left by an earlier path cannot pass as this one.
        windows->ScreenForm->ScreenImage->setPicture({});
        // Answers the slide dialog by choosing the keys option and accepting it.
        host.modalSteps.push_back([](QDialog& d) {
            static_cast<TSlideForm&>(d).KeysRadio->click();
            return int(QDialog::Accepted);
        });
        // Refreshes the actions so Slide Show reflects the current state before it is triggered.
        form().UpdateActions();
        form().SlideShowItem->trigger();
        // The show loads in the background; the result is read only once that load is done.
        windows->ScreenForm->loader().waitForDone();
        return windows->ScreenForm->ScreenImage->picture();
    }

    QImage slideManagerPreview(const QString& file)
    {
        SlideList& list = windows->State.Slides;
        // A one-entry slide list holding just this file, in its own folder.
        list.Folder = QFileInfo(file).absolutePath();
        list.Entries = {QFileInfo(file).fileName()};
        TSlideManForm& manager = *windows->SlideManForm;
        // Rebuilds the manager's list from the changed slide list before row 0 is chosen.
        manager.listRestored();
        // Cleared so the white check below sees only what this preview loaded.
        manager.Image->setPicture({});
        manager.List->setCurrentRow(0);
        manager.ListClick();
        manager.previewLoader().waitForDone();
        // A file it cannot show leaves the preview white.
        const QImage preview = manager.Image->picture();
        return preview.pixel(0, 0) == qRgb(255, 255, 255) ? QImage() : preview;
    }

    QImage pictureShape(const QString& file)
    {
        host.fileNames.push_back(file);
        form().PictureItem->trigger();
        const TQShape* shape = doc().QShapes.current();
        // Anything other than a current picture shape counts as refused.
        const QImage picture = shape != nullptr && shape->ShapeType() == qsPicture
            ? static_cast<const TQPicture*>(shape)->QBitmap.image()
            : QImage();
        // Leaves nothing to ask about before the next picture opens.
        doc().restoreMarks(false, false, {});
        return picture;
    }

    QTemporaryDir dir;
    ScriptedUiHost host;
    std::unique_ptr<AppWindows> windows;
};

TEST_F(PicturePathsTest, EveryWindowShowsThePortraitUprightAndRefusesTheBombAndTheBrokenFile)
{
    using Path = QImage (PicturePathsTest::*)(const QString&);
    const struct {
        const char* name;
        Path path;
        // Null for paths that refuse silently; their only check is the null image.
        const char* refusal; // the message a refused file gives, if any
    } paths[] = {
        {"Open Image", &PicturePathsTest::openedByDialog, "Invalid file format!"},
        {"command line", &PicturePathsTest::openedFromCommandLine, "Invalid file format!"},
        {"thumbnail", &PicturePathsTest::thumbnail, nullptr},
        {"Next", &PicturePathsTest::chosenByNext, "Unable to load image!"},
        {"slide show", &PicturePathsTest::slideShowOfTheFolder, nullptr},
        {"slide manager", &PicturePathsTest::slideManagerPreview, nullptr},
        {"picture shape", &PicturePathsTest::pictureShape, "Unable to load image!"},
    };
    const struct {
        const char* name;
        std::function<QString(const QString&)> write;
        bool readable;
    } fixtures[] = {
        {"portrait", writePortraitPhoto, true},
        {"bomb", writeSizeBomb, false},
        {"broken", writeBrokenPicture, false},
    };
    for (const auto& fixture : fixtures) {
        // Each fixture gets its own folder, named after it.
        const QString file = folderWith(fixture.write, fixture.name);
        for (const auto& path : paths) {
            SCOPED_TRACE(testing::Message() << path.name << " with " << fixture.name);
            // Cleared so each path is judged only by its own messages.
            host.shown.clear();
            const QImage shown = (this->*path.path)(file);
            if (fixture.readable) {
                EXPECT_TRUE(isUprightPortrait(shown));
                EXPECT_TRUE(host.shown.isEmpty()) << host.shown.join('|').toStdString();
            } else {
                EXPECT_TRUE(shown.isNull());
                // The message, and the reader's reason on a second line where there is one.
                if (path.refusal) {
                    const bool refused = std::any_of(host.shown.begin(), host.shown.end(), [&path](const QString& m) {
                        // Only the part before the first '\r' is compared, so a reader's reason on
                        // a second line does not matter.
                        return m.section(QChar('\r'), 0, 0) == path.refusal;
                    });
                    EXPECT_TRUE(refused) << host.shown.join('|').toStdString();
                }
            }
        }
    }
}

TEST_F(PicturePathsTest, APhotoChosenInTheBrowserKeepsItsCameraDataWhenSaved)
{
    const QString photo = folderWith(writePortraitPhoto, "portrait");
    // Chosen by selecting it in the browser, not through a dialog.
    windows->Folder.SetSelected(windows->Folder.indexOf(photo));
    waitForPictures(form());
    ASSERT_EQ(doc().FileName, photo);
    const QString copy = dir.filePath("copy.jpg");
    host.fileNames.push_back(copy);
    // The queued answers give the Save As dialog its file name and filter index 1.
    host.saveFilterIndexes.push_back(1);
    ASSERT_TRUE(form().imageCommands().SaveAsItemClick());
    // Both byte strings must appear in the saved copy.
    EXPECT_TRUE(readFileBytes(copy).contains("Exif"));
    EXPECT_TRUE(readFileBytes(copy).contains("Vts"));
}

} // namespace
