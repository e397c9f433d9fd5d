/*
 * Drives the main window end to end with a ScriptedUiHost: the window consumes its queued file
 * names, answers, filter indexes, modal steps and printer step whenever it asks for one, and its
 * shown list records every message. The fixture builds AppWindows in a temporary folder and shows
 * a 1000x800 form. The helpers write PNGs, open them through OpenItem and wait for the picture
 * loader, or create a new picture by scripting TNewForm. The tests cover opening, failed loads,
 * save questions and failures, Save As naming, rotation, scaling, printing, pasting, dropping,
 * command-line requests and hiding panels. Two tests outside the fixture check THelpForm's line
 * splitting and scrolling.
 */
#include "app/ScriptedUiHost.h"
#include "browser/OpenRequest.h"
#include "desktop/AppWindows.h"
#include "effects/TNewForm.h"
#include "help/THelpForm.h"
#include "image/ImageCommands.h"
#include "image/ImageView.h"
#include "image/TJPEGForm.h"
#include "image/source/PictureSource.h"
#include "main/JobProgressPanel.h"
#include "main/TMainForm.h"
#include "state/TooltipState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

namespace {

const QString kSaveImage = "Save image to file?";
// Messages use \r between lines, as the host records them.
const QString kSaveFailed = "Unable to save image!\rTry to run the program as administrator.";

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        windows = std::make_unique<AppWindows>(host);
        form().resize(1000, 800);
        form().show();
    }

    TMainForm& form() { return *windows->MainForm; }
    Document& doc() { return form().document(); }
    ImageCommands& commands() { return form().imageCommands(); }

    QString writePicture(const QString& name, int width, int height, QRgb color)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        // The corner pixel differs from the fill, so the picture is not a single colour.
        image.setPixel(0, 0, 0xFF112233);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    void openPicture(const QString& path)
    {
        // The queued name answers the Open dialog; waitForDone blocks until the background load
        // ends so the checks see its result.
        host.fileNames.push_back(path);
        form().OpenItem->trigger();
        commands().pictureLoader().waitForDone();
    }

    // A modified, file-less picture, as New Image leaves it.
    void makeNewImage(int width, int height)
    {
        // The step runs when the New dialog opens, sets the size and accepts the dialog.
        host.modalSteps.push_back([width, height](QDialog& d) {
            auto& newForm = static_cast<TNewForm&>(d);
            newForm.WidthSpin->setValue(width);
            newForm.HeightSpin->setValue(height);
            return int(QDialog::Accepted);
        });
        form().NewItem->trigger();
    }

    QTemporaryDir dir;
    ScriptedUiHost host;
    std::unique_ptr<AppWindows> windows;
};

TEST_F(MainFormTest, StartsEmptyWithImageCommandsDisabled)
{
    EXPECT_TRUE(form().FitCheck->isChecked());
    EXPECT_EQ(form().ScaleCombo->currentText(), "100");
    EXPECT_FALSE(form().SaveItem->isEnabled());
    EXPECT_FALSE(form().SaveAsItem->isEnabled());
    EXPECT_FALSE(form().LeftButton->isEnabled());
    EXPECT_TRUE(form().StatusPanels[0]->text().isEmpty());
    EXPECT_EQ(doc().ImageType, qitNone);
}

TEST_F(MainFormTest, OpenShowsThePictureFittedAndUnmodified)
{
    const QString path = writePicture("a.png", 64, 32, 0xFF00FF00);
    form().FitCheck->setChecked(false);
    openPicture(path);
    EXPECT_TRUE(host.shown.isEmpty());
    EXPECT_EQ(doc().FileName, path);
    EXPECT_EQ(doc().ImageType, qitFile);
    EXPECT_EQ(doc().ShapeBuffer.size(), QSize(64, 32));
    // Opening turns Fit back on even though it was turned off before.
    EXPECT_TRUE(form().FitCheck->isChecked());
    EXPECT_FALSE(form().SaveItem->isEnabled());
    EXPECT_TRUE(form().SaveAsItem->isEnabled());
    EXPECT_EQ(form().StatusPanels[2]->text(), "Width: 64; Height: 32;");
    // The fourth panel shows the file's size, ending in " b".
    EXPECT_TRUE(form().StatusPanels[3]->text().endsWith(" b"));
}

TEST_F(MainFormTest, BadFilesKeepThePreviousDocumentWhole)
{
    const QString good = writePicture("good.png", 10, 10, 0xFF0000FF);
    openPicture(good);
    // Three broken files follow: text under a .jpg name, an empty .gif and 300 repeated bytes
    // under .tif; a missing .bmp and a .txt complete the list.
    QFile text(dir.filePath("text-named.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("a note, not a picture");
    text.close();
    QFile empty(dir.filePath("empty.gif"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile garbage(dir.filePath("garbage.tif"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(300, '\x7f'));
    garbage.close();
    const QImage before = doc().ShapeBuffer;
    for (const QString name : {"text-named.jpg", "empty.gif", "garbage.tif", "missing.bmp", "notes.txt"}) {
        host.shown.clear();
        openPicture(dir.filePath(name));
        // The reason comes from loadPicture on the same path, so the message must be exactly
        // "Invalid file format!" and that reason.
        const QString reason = loadPicture({dir.filePath(name), {}, {}}).reason;
        EXPECT_FALSE(reason.isEmpty()) << name.toStdString();
        EXPECT_EQ(host.shown, QStringList{"Invalid file format!\r" + reason}) << name.toStdString();
        EXPECT_EQ(doc().FileName, good);
        EXPECT_EQ(doc().ShapeBuffer, before);
        EXPECT_FALSE(doc().IsModify());
    }
}

TEST_F(MainFormTest, NewImageIsModifiedAndKeepsTheFitState)
{
    form().FitCheck->setChecked(false);
    makeNewImage(30, 20);
    EXPECT_EQ(doc().ImageType, qitNew);
    EXPECT_EQ(doc().ShapeBuffer.size(), QSize(30, 20));
    EXPECT_EQ(doc().ShapeBuffer.pixel(5, 5), 0xFFFFFFFFu);
    EXPECT_TRUE(form().SaveItem->isEnabled());
    EXPECT_EQ(form().StatusPanels[0]->text(), "Modified");
    EXPECT_FALSE(form().FitCheck->isChecked());
    // With no file, "Save Image" asks for a name.
    host.fileNames.push_back(std::nullopt);
    form().SaveItem->trigger();
    EXPECT_EQ(host.lastFileDialog.filter.left(11), "JPG (*.jpg)");
}

TEST_F(MainFormTest, SaveQuestionBeforeReplacingAnEditedPicture)
{
    struct Case {
        const char* name;
        UiHost::Answer answer;
        std::optional<QString> saveAs; // the name given to the save dialog after Yes
        bool opened;
        bool savedFile;
    };
    const Case cases[] = {
        {"cancel keeps everything", UiHost::Answer::Cancel, std::nullopt, false, false},
        {"no discards the edit", UiHost::Answer::No, std::nullopt, true, false},
        {"yes saves then opens", UiHost::Answer::Yes, QString("saved"), true, true},
        {"yes with a cancelled save abandons", UiHost::Answer::Yes, std::nullopt, false, false},
        {"yes with a failed save abandons", UiHost::Answer::Yes, QString("no/such/folder/x"), false, false},
    };
    const QString other = writePicture("other.png", 8, 8, 0xFF808080);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A document left modified by the previous case would bring its own save question first;
        // queuing No lets makeNewImage proceed.
        if (doc().IsModify())
            host.answers.push_back(UiHost::Answer::No);
        makeNewImage(12, 12);
        host.shown.clear();
        host.answers.push_back(c.answer);
        if (c.answer == UiHost::Answer::Yes) {
            // Filter 3 with the name "saved" writes saved.png, which the test then looks for.
            host.saveFilterIndexes.push_back(3);
            host.fileNames.push_back(c.saveAs ? std::optional(dir.filePath(*c.saveAs)) : std::nullopt);
        }
        // The Open dialog's name is queued only when opening should go ahead; the empty queue
        // checked below proves every queued name was used and no extra dialog asked.
        if (c.opened)
            host.fileNames.push_back(other);
        form().OpenItem->trigger();
        commands().pictureLoader().waitForDone();
        // The save question is always the first message, whatever follows.
        EXPECT_EQ(host.shown.value(0), kSaveImage);
        EXPECT_EQ(doc().FileName == other, c.opened);
        EXPECT_EQ(doc().IsModify(), !c.opened);
        EXPECT_EQ(QFile::exists(dir.filePath("saved.png")), c.savedFile);
        EXPECT_TRUE(host.fileNames.empty());
        QFile::remove(dir.filePath("saved.png"));
    }
}

TEST_F(MainFormTest, SaveAsWritesTheCompositionWithoutBorder)
{
    makeNewImage(20, 10);
    // Filter 3 and "plain" with no extension give plain.png.
    host.saveFilterIndexes.push_back(3);
    host.fileNames.push_back(dir.filePath("plain"));
    form().SaveAsItem->trigger();
    form().jobs().waitForDone();
    QImage saved;
    ASSERT_TRUE(LoadBitmap(dir.filePath("plain.png"), saved));
    EXPECT_EQ(saved.pixel(0, 0), 0xFFFFFFFFu) << "no border frame in the file";
    EXPECT_EQ(doc().composition().pixel(0, 0), 0xFF000000u) << "the border stays on screen";
    EXPECT_EQ(doc().ImageType, qitFile);
    EXPECT_FALSE(doc().IsModify());
    EXPECT_EQ(doc().FileName, dir.filePath("plain.png"));

    // The typed extension decides over the filter.
    host.saveFilterIndexes.push_back(3);
    // The name carries .jpg, which decides the format over filter 3.
    host.fileNames.push_back(dir.filePath("typed.jpg"));
    form().SaveAsItem->trigger();
    form().jobs().waitForDone();
    QFile typed(dir.filePath("typed.jpg"));
    ASSERT_TRUE(typed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(typed.read(3).startsWith("\xFF\xD8\xFF"));
}

TEST_F(MainFormTest, SaveAsAsksBeforeReplacingTheFileTheFilterExtensionNames)
{
    const QString existing = writePicture("photo.png", 4, 4, 0xFF0000FF);
    // Loaded first, so the test can show that answering No leaves the file as it was.
    const QImage before(existing);
    makeNewImage(20, 10);
    host.saveFilterIndexes.push_back(3);
    // "photo" with filter 3 becomes photo.png, which exists, so the overwrite question names that
    // full path.
    host.fileNames.push_back(dir.filePath("photo"));
    host.answers.push_back(UiHost::Answer::No);
    form().SaveAsItem->trigger();
    EXPECT_EQ(host.shown, QStringList{"File \"" + existing + "\" already exists! Overwrite it?"});
    EXPECT_EQ(QImage(existing), before);
    EXPECT_TRUE(doc().FileName.isEmpty());
    EXPECT_TRUE(doc().IsModify());

    host.saveFilterIndexes.push_back(3);
    host.fileNames.push_back(dir.filePath("photo"));
    host.answers.push_back(UiHost::Answer::Yes);
    form().SaveAsItem->trigger();
    form().jobs().waitForDone();
    // After Yes the file holds the new 20x10 picture.
    EXPECT_EQ(QImage(existing).size(), QSize(20, 10));
    EXPECT_EQ(doc().FileName, existing);
}

TEST_F(MainFormTest, ASaveTheDiskCannotTakeSaysWhyAndKeepsTheOldFileAndTheEdits)
{
    const QString existing = writePicture("kept.png", 20, 10, 0xFF00FF00);
    const QByteArray before = readFileBytes(existing);
    openPicture(existing);
    // A busy pattern compresses poorly, so its saved file is larger than the limit below.
    QImage noisy(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb((x * 37 + y * 11) & 0xFF, (x * y) & 0xFF, (x ^ y) & 0xFF));
    doc().setRaster(noisy);
    // Marks the replaced raster as an edit, so the document counts as modified.
    doc().rasterEdited();
    host.shown.clear();
    // Runs SaveImage under a file-size limit; it must report failure with the "File too large"
    // reason.
    EXPECT_FALSE(underFileSizeLimit(4096, [this] { return commands().SaveImage(); }));
    EXPECT_EQ(host.shown, QStringList{"Unable to save image!\rFile too large"});
    // The file's bytes are unchanged, so the failed write did not replace it.
    EXPECT_EQ(readFileBytes(existing), before);
    EXPECT_TRUE(doc().IsModify());
    EXPECT_EQ(doc().ShapeBuffer.size(), QSize(300, 300));
}

TEST_F(MainFormTest, FileDialogsOpenInThePicturesFolderAndANewPictureGetsNoOldName)
{
    QDir().mkpath(dir.filePath("trip"));
    const QString photo = writePicture("trip/beach.png", 10, 10, 0xFF0000FF);
    // With no picture open, the dialogs start in the browser's folder, even though that folder
    // does not exist.
    form().state().FolderPath = dir.filePath("browsed");
    host.fileNames.push_back(std::nullopt);
    form().OpenItem->trigger();
    EXPECT_EQ(host.lastFileDialog.folder, dir.filePath("browsed")) << "no picture yet: the browser's folder";

    openPicture(photo);
    host.fileNames.push_back(std::nullopt);
    form().OpenItem->trigger();
    EXPECT_EQ(host.lastFileDialog.folder, dir.filePath("trip"));
    host.fileNames.push_back(std::nullopt);
    form().SaveAsItem->trigger();
    EXPECT_EQ(host.lastFileDialog.folder, dir.filePath("trip"));
    // Save As suggests the opened picture's name without its extension.
    EXPECT_EQ(host.lastFileDialog.fileName, "beach");

    makeNewImage(8, 8);
    host.fileNames.push_back(std::nullopt);
    form().SaveAsItem->trigger();
    EXPECT_EQ(host.lastFileDialog.fileName, "");
    EXPECT_EQ(host.lastFileDialog.folder, dir.filePath("trip")) << "the browser went along to the opened picture";
}

TEST_F(MainFormTest, StopEndsAPictureStillDecodingAndKeepsTheShownOne)
{
    openPicture(writePicture("shown.png", 20, 10, 0xFF00FF00));
    // A picture this large keeps the decode running long enough for Stop to end it.
    const QString big = writePicture("big.png", 3000, 2000, 0xFF0000FF);
    host.fileNames.push_back(big);
    form().OpenItem->trigger();
    // Brings up the progress panel with its Stop button while the load is still running.
    commands().showLoadingProgress();
    ASSERT_TRUE(form().ScanPanel->isVisibleTo(&form())) << "a long decode offers Stop";
    form().StopButton->click();
    commands().pictureLoader().waitForDone();
    EXPECT_FALSE(form().ScanPanel->isVisibleTo(&form()));
    EXPECT_EQ(doc().ShapeBuffer.size(), QSize(20, 10));
    // Stopping shows no error message.
    EXPECT_TRUE(host.shown.isEmpty()) << host.shown.join('|').toStdString();
}

TEST_F(MainFormTest, FailedSaveKeepsNameAndModifiedState)
{
    makeNewImage(10, 10);
    host.saveFilterIndexes.push_back(1);
    // The folder does not exist, so the write fails and the generic save failure is shown.
    host.fileNames.push_back(dir.filePath("missing-folder/x.jpg"));
    form().SaveAsItem->trigger();
    form().jobs().waitForDone();
    EXPECT_EQ(host.shown, QStringList{kSaveFailed});
    EXPECT_TRUE(doc().FileName.isEmpty());
    EXPECT_TRUE(doc().IsModify());
    EXPECT_EQ(form().StatusPanels[0]->text(), "Modified");
}

TEST_F(MainFormTest, RotateLeftThenRightRestoresTheRaster)
{
    // Each pixel differs by x and y, so rotation can be traced: after a left turn (0, 0) holds the
    // original's top-right pixel (4, 0).
    QImage pattern(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            pattern.setPixel(x, y, qRgb(x * 40, y * 80, 7));
    ASSERT_TRUE(pattern.save(dir.filePath("p.png")));
    openPicture(dir.filePath("p.png"));
    const QImage original = doc().ShapeBuffer.copy();
    form().LeftButton->click();
    EXPECT_EQ(doc().ShapeBuffer.size(), QSize(3, 5));
    EXPECT_EQ(doc().ShapeBuffer.pixel(0, 0), original.pixel(4, 0));
    EXPECT_EQ(form().StatusPanels[2]->text(), "Width: 3; Height: 5;");
    EXPECT_TRUE(doc().IsModify());
    form().RightButton->click();
    // Turning right again restores the original pixels exactly.
    EXPECT_EQ(doc().ShapeBuffer, original);
}

TEST_F(MainFormTest, ChoosingAScaleLeavesFitModeAndSizesTheControl)
{
    openPicture(writePicture("big.png", 400, 300, 0xFF336699));
    form().ScaleCombo->setCurrentText("200");
    // The change handler is called directly after setting the text.
    form().ScaleComboChange();
    EXPECT_FALSE(form().FitCheck->isChecked());
    // 200% of 400x300 gives an 800x600 image control.
    EXPECT_EQ(form().Image->size(), QSize(800, 600));
    EXPECT_FLOAT_EQ(doc().ImageRatio, 1.0f);
    form().FitCheck->setChecked(true);
    form().FitCheckClick();
    EXPECT_EQ(form().ScaleCombo->currentText(), "200") << "a chosen scale survives toggling Fit";
}

TEST_F(MainFormTest, PrintingTwoCopiesGivesTwoPages)
{
    openPicture(writePicture("print.png", 50, 40, 0xFFAA0000));
    const QString pdf = dir.filePath("out.pdf");
    // Accepts the print dialog after sending output to a PDF file with two copies.
    host.printerStep = [&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setCopyCount(2);
        return true;
    };
    form().PrintItem->trigger();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Counts page objects, "/Type /Page" followed by a newline, carriage return or space, so the
    // "/Type /Pages" tree entry is not counted.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2)
        << bytes.count("/Type /Page");
}

TEST_F(MainFormTest, JpegQualityFollowsTheSlider)
{
    host.modalSteps.push_back([](QDialog& d) {
        auto& jpeg = static_cast<TJPEGForm&>(d);
        EXPECT_EQ(jpeg.QualityLabel->text(), "100%");
        jpeg.QualityBar->setValue(42);
        EXPECT_EQ(jpeg.QualityLabel->text(), "42%");
        return int(QDialog::Accepted);
    });
    form().JPEGItem->trigger();
    // The accepted slider value is stored in the main window state.
    EXPECT_EQ(windows->State.MainWindow.JPGQuality, 42);
}

TEST_F(MainFormTest, ClosingAsksAndCancelKeepsTheWindow)
{
    makeNewImage(10, 10);
    host.answers.push_back(UiHost::Answer::Cancel);
    // close() returns false while Cancel keeps the window; No then lets it close without saving.
    EXPECT_FALSE(form().close());
    EXPECT_EQ(host.shown, QStringList{kSaveImage});
    host.answers.push_back(UiHost::Answer::No);
    EXPECT_TRUE(form().close());
}

} // namespace

TEST(HelpForm, CarriageReturnsSplitLines)
{
    // Only \r splits: a trailing \r adds no empty line, two in a row give an empty one, and \n
    // stays inside a line.
    const std::pair<QString, QStringList> cases[] = {
        {"a\rb\rc\rd", {"a", "b", "c", "d"}},
        {"a\r", {"a"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\nb\r", {"a\nb"}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(THelpForm::splitHelpLines(text), lines) << text.toStdString();
}

TEST(HelpForm, ShowingScrollsBackToTheFirstLine)
{
    TooltipState state;
    THelpForm help(state);
    QString longText;
    for (int i = 0; i < 50; ++i)
        longText += "line " + QString::number(i) + "\r";
    help.ShowHelp(longText);
    help.HelpMemo->verticalScrollBar()->setValue(help.HelpMemo->verticalScrollBar()->maximum());
    // Showing the help again resets the scroll bar to the top.
    help.ShowHelp(longText);
    EXPECT_EQ(help.HelpMemo->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(help.isVisible());
    help.HideHelp();
    EXPECT_FALSE(help.isVisible());
    // text() joins the split lines with \n.
    EXPECT_EQ(help.text().left(7), "line 0\n");
}

namespace {

TEST_F(MainFormTest, PasteImageMakesAModifiedFilelessPictureFitted)
{
    QImage copied(7, 5, QImage::Format_RGB32);
    copied.fill(0xFF204060);
    QApplication::clipboard()->setImage(copied);
    form().FitCheck->setChecked(false);
    ASSERT_TRUE(form().PasteImageItem->isEnabled()) << "enabled without the Edit menu being shown";
    form().PasteImageItem->trigger();
    // A pasted picture has type qitCopy and no file name.
    EXPECT_EQ(doc().ImageType, qitCopy);
    EXPECT_TRUE(doc().FileName.isEmpty());
    EXPECT_TRUE(doc().IsModify());
    EXPECT_TRUE(form().FitCheck->isChecked());
    EXPECT_EQ(doc().ShapeBuffer.pixel(6, 4), 0xFF204060u);
    // With no file there is no size to show.
    EXPECT_TRUE(form().StatusPanels[3]->text().isEmpty());
}

TEST_F(MainFormTest, PastedTransparencyIsBlendedOntoWhite)
{
    QImage copied(2, 1, QImage::Format_ARGB32);
    // The fully transparent pixel comes out white once blended onto white, and the opaque one
    // keeps its colour.
    copied.setPixel(0, 0, 0x00000000);
    copied.setPixel(1, 0, 0xFF102030);
    QApplication::clipboard()->setImage(copied);
    form().PasteImageItem->trigger();
    EXPECT_EQ(doc().ShapeBuffer.format(), QImage::Format_RGB32);
    EXPECT_EQ(doc().ShapeBuffer.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(doc().ShapeBuffer.pixel(1, 0), 0xFF102030u);
}

TEST_F(MainFormTest, DroppedFilesOpenTheFirstAfterTheSaveQuestion)
{
    const QString first = writePicture("first.png", 12, 8, 0xFF00FF00);
    const QString second = writePicture("second.png", 5, 5, 0xFF0000FF);
    // Sends a drag-enter and then a drop with the given URLs, waits for any load, and returns
    // whether the enter event was accepted.
    auto drop = [this](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form(), &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form(), &event);
        commands().pictureLoader().waitForDone();
        return enter.isAccepted();
    };
    makeNewImage(30, 20);
    host.answers.push_back(UiHost::Answer::Cancel);
    EXPECT_TRUE(drop({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}));
    EXPECT_EQ(host.shown, QStringList{kSaveImage});
    // Cancel at the save question stops the drop from opening anything.
    EXPECT_EQ(doc().ShapeBuffer.size(), QSize(30, 20)) << "Cancel keeps the edited picture";

    host.answers.push_back(UiHost::Answer::No);
    drop({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    EXPECT_EQ(doc().FileName, first);
    EXPECT_EQ(doc().ShapeBuffer.size(), QSize(12, 8));
    // A URL that is not a local file is refused at the enter event.
    EXPECT_FALSE(drop({QUrl("https://example.org/x.png")})) << "only local files are taken";
}

TEST_F(MainFormTest, CommandLineArgumentsOpenAPictureOrSayWhy)
{
    const QString picture = writePicture("start.png", 9, 7, 0xFF445566);
    // The argument list starts with the program's name, followed by a path to open.
    form().OpenRequested(openRequestForArguments({"vistrel", picture}));
    commands().pictureLoader().waitForDone();
    EXPECT_EQ(doc().FileName, picture);
    EXPECT_TRUE(form().FitCheck->isChecked());

    QFile broken(dir.filePath("broken.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    form().OpenRequested(openRequestForArguments({"vistrel", broken.fileName()}));
    commands().pictureLoader().waitForDone();
    form().OpenRequested(openRequestForArguments({"vistrel", dir.filePath("gone.png")}));
    form().OpenRequested(openRequestForArguments({"vistrel", dir.filePath("gone-folder")}));
    // Messages come in order: the broken file's reason, the missing picture and the missing
    // folder.
    EXPECT_EQ(host.shown,
              (QStringList{"Invalid file format!\r" + loadPicture({broken.fileName(), {}, {}}).reason,
                           "Image files do not exist!\r" + dir.filePath("gone.png"),
                           "Folder does not exist!\r" + dir.filePath("gone-folder")}));
    EXPECT_EQ(doc().FileName, picture) << "the shown picture stays";
}

TEST_F(MainFormTest, HidingTheImageAreaDisablesImageCommands)
{
    openPicture(writePicture("v.png", 10, 10, 0xFF000000));
    ASSERT_TRUE(form().SaveAsItem->isEnabled());
    // ImageItem toggles the image area; while it is hidden, the image commands turn off.
    form().ImageItem->trigger();
    EXPECT_FALSE(form().ImageScroll->isVisible());
    EXPECT_FALSE(form().SaveAsItem->isEnabled());
    form().ImageItem->trigger();
    EXPECT_TRUE(form().SaveAsItem->isEnabled());
    // Hiding the file panel disables its file commands in the same way.
    form().FilePanelItem->trigger();
    EXPECT_FALSE(form().FilePanel->isVisible());
    EXPECT_FALSE(form().FileCopyItem->isEnabled());
}

} // namespace
