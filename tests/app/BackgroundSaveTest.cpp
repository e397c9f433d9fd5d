/*
 * Checks that Save Image and Save Image As write through the job runner: while a save runs both
 * items are disabled and a second request adds no job, and Stop, a failed write or an edit made
 * meanwhile leave the document modified. Each case opens a grey PNG in its own numbered folder,
 * paints a picture over it with setRaster and rasterEdited, then triggers a command whose dialogs
 * and messages are scripted by the host. The save job is held by BusyWorkers until release(), and
 * failure is forced by a process file size limit while it writes.
 */
#include "app/ScriptedUiHost.h"
#include "desktop/AppWindows.h"
#include "image/ImageCommands.h"
#include "image/source/PictureSource.h"
#include "jobs/JobRunner.h"
#include "main/TMainForm.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/BusyWorkers.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

namespace {

// The two menu commands and the three ways a save can end; the first test runs every pair.
enum class Command { Save, SaveAs };
enum class Outcome { Written, Failed, Stopped };

// Noise the PNG encoder cannot pack under the file size limit of the failing saves.
QImage noise()
{
    QImage image(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) & 0xFF, (x * y) & 0xFF, (x ^ y) & 0xFF));
    return image;
}

QImage filled(QRgb colour)
{
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Reads back through the program's own LoadBitmap and converts to RGB32 to compare equal with the
// RGB32 originals; a failed load gives a null image, which matches none of them.
QImage loaded(const QString& file)
{
    QImage image;
    return LoadBitmap(file, image) ? image.convertToFormat(QImage::Format_RGB32) : QImage();
}

class BackgroundSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The real window set is built on the scripted host, so every dialog answer and message
        // goes through host's queues.
        windows = std::make_unique<AppWindows>(host);
        form().resize(1000, 800);
        form().show();
    }

    TMainForm& form() { return *windows->MainForm; }
    Document& doc() { return form().document(); }
    JobRunner& jobs() { return form().jobs(); }

    // Opens folder/old.png, a grey picture, and paints `picture` over it.
    QString openEdited(const QString& folder, const QImage& picture)
    {
        QDir(dir.path()).mkpath(folder);
        const QString old = dir.filePath(folder + "/old.png");
        EXPECT_TRUE(filled(0xFF808080).save(old, "PNG"));
        // Once an earlier case left the picture modified, Open first asks about saving; the queued
        // No discards it so the file name queued next goes to the Open dialog.
        if (doc().IsModify())
            host.answers.push_back(UiHost::Answer::No);
        host.fileNames.push_back(old);
        form().OpenItem->trigger();
        form().imageCommands().pictureLoader().waitForDone();
        edit(picture);
        return old;
    }

    void edit(const QImage& picture)
    {
        // rasterEdited follows setRaster so the document is treated as edited; later checks expect
        // IsModify to be true after it.
        doc().setRaster(picture);
        doc().rasterEdited();
    }

    // "Save Image As..." is given copy.png beside the old file. Returns the file to be written.
    QString trigger(Command command, const QString& old)
    {
        // Save writes over the file the picture was opened from, so that file is the target.
        if (command == Command::Save) {
            form().SaveItem->trigger();
            return old;
        }
        const QString copy = QFileInfo(old).absolutePath() + "/copy";
        // The filter index is queued with the name copy; the expected file is copy.png, so the
        // chosen filter must add the .png extension.
        host.saveFilterIndexes.push_back(3);
        host.fileNames.push_back(copy);
        form().SaveAsItem->trigger();
        return copy + ".png";
    }

    ScriptedUiHost host;
    QTemporaryDir dir;
    std::unique_ptr<AppWindows> windows;
};

TEST_F(BackgroundSaveTest, TheMenusSavesWriteInTheBackgroundAndStopLeavesTheOldFile)
{
    const struct Case {
        Command command;
        Outcome outcome;
    } cases[] = {
        {Command::Save, Outcome::Written},   {Command::Save, Outcome::Failed},   {Command::Save, Outcome::Stopped},
        {Command::SaveAs, Outcome::Written}, {Command::SaveAs, Outcome::Failed}, {Command::SaveAs, Outcome::Stopped},
    };
    const QImage picture = noise();
    int number = 0;
    for (const Case& c : cases) {
        const QString folder = QString::number(++number);
        SCOPED_TRACE(folder.toStdString());
        const QString old = openEdited(folder, picture);
        const QByteArray oldBytes = readFileBytes(old);
        host.shown.clear();

        // From here the save job cannot finish until busy.release(), so the in-progress state
        // below can be observed.
        BusyWorkers busy(jobs());
        const QString target = trigger(c.command, old);
        ASSERT_TRUE(form().imageCommands().saving());
        // The newest job's caption names the file being written, copy.png for Save As.
        EXPECT_EQ(jobs().status(jobs().jobs().last()).caption, "Saving " + QFileInfo(target).fileName());
        EXPECT_FALSE(form().SaveItem->isEnabled());
        EXPECT_FALSE(form().SaveAsItem->isEnabled());
        const qsizetype running = jobs().jobs().size();
        form().imageCommands().saveInBackground();
        EXPECT_EQ(jobs().jobs().size(), running) << "a second save waits for the first";

        // Stop is clicked while the job is still held, before the write can complete.
        if (c.outcome == Outcome::Stopped)
            form().StopButton->click();
        // For Failed the process may write at most 4096 bytes per file, too little for the noise
        // PNG, so the write ends with the file too large message; the other outcomes run without a
        // limit.
        underFileSizeLimit(c.outcome == Outcome::Failed ? 4096 : RLIM_INFINITY, [&] {
            busy.release();
            jobs().waitForDone();
            return true;
        });

        // Only a written save clears the modified mark, moves FileName to the target and disables
        // Save; Save As is enabled again in every outcome.
        const bool written = c.outcome == Outcome::Written;
        EXPECT_FALSE(form().imageCommands().saving());
        EXPECT_EQ(doc().IsModify(), !written);
        EXPECT_EQ(doc().FileName, written ? target : old);
        EXPECT_EQ(form().StatusPanels[0]->text(), written ? "" : "Modified");
        EXPECT_EQ(form().SaveItem->isEnabled(), !written);
        EXPECT_TRUE(form().SaveAsItem->isEnabled());
        EXPECT_EQ(host.shown,
                  c.outcome == Outcome::Failed ? QStringList{"Unable to save image!\rFile too large"} : QStringList());
        if (written) {
            EXPECT_EQ(loaded(target), picture);
        }
        // The old file keeps its bytes whenever it was not successfully overwritten: after a
        // failure, a stop, or any Save As.
        if (!written || c.command == Command::SaveAs) {
            EXPECT_EQ(readFileBytes(old), oldBytes);
        }
        // The listing includes hidden files, so a leftover temporary file from the write would
        // show up and fail the comparison.
        const QStringList expectedFiles =
            written && c.command == Command::SaveAs ? QStringList{"copy.png", "old.png"} : QStringList{"old.png"};
        EXPECT_EQ(QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::Hidden), expectedFiles)
            << "no temporary file left";
    }
}

// The save writes the picture as it was when asked for; an edit made meanwhile stays to be saved,
// and Save As hands the picture the name it chose, so the next "Save Image" writes the edit there.
TEST_F(BackgroundSaveTest, AnEditDuringTheSaveStaysOutOfTheFileAndKeepsTheModifiedMark)
{
    const QImage picture = noise();
    const QImage red = filled(0xFFFF0000);
    int number = 0;
    for (const Command command : {Command::Save, Command::SaveAs}) {
        const QString folder = QString::number(++number);
        SCOPED_TRACE(folder.toStdString());
        const QString old = openEdited(folder, picture);
        // The edit comes right after the save is triggered and before its job is waited on, so it
        // lands while the save is under way.
        const QString target = trigger(command, old);
        edit(red);
        jobs().waitForDone();
        EXPECT_EQ(loaded(target), picture);
        EXPECT_TRUE(doc().IsModify());
        EXPECT_EQ(form().StatusPanels[0]->text(), "Modified");
        EXPECT_EQ(doc().FileName, target);
        EXPECT_TRUE(form().SaveItem->isEnabled());

        // Save Image now goes to target without a dialog, because FileName already points there.
        form().SaveItem->trigger();
        jobs().waitForDone();
        EXPECT_EQ(loaded(target), red);
        EXPECT_FALSE(doc().IsModify());
    }
}

} // namespace

namespace {

// A file whose name hides its format, or a camera RAW, is never written by "Save Image": the
// dialog asks for a name, the content's format (JPEG for a RAW) proposed, and the file stays.
TEST_F(BackgroundSaveTest, SaveImageAsksForANameWhereTheFileIsARawOrItsNameHidesItsFormat)
{
    // A JPEG written under a .png name, so the content's format differs from what the name says.
    const QString misnamed = dir.filePath("browser.png");
    ASSERT_TRUE(filled(0xFF336699).save(misnamed, "JPEG"));
    const QString raw = dir.filePath("phone.dng");
    // A DNG sample copied from the test data serves as the camera RAW.
    ASSERT_TRUE(QFile::copy(VISTREL_TEST_DATA "/raw/rust-skia_sample_1mp.dng", raw));
    for (const QString& file : {misnamed, raw}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray before = readFileBytes(file);
        if (doc().IsModify())
            host.answers.push_back(UiHost::Answer::No);
        host.fileNames.push_back(file);
        form().OpenItem->trigger();
        form().imageCommands().pictureLoader().waitForDone();
        ASSERT_EQ(doc().FileName, file);
        edit(noise());
        // The chosen name has no extension; the proposed JPEG filter adds .jpg, as the FileName
        // check expects.
        const QString chosen = dir.filePath(QFileInfo(file).completeBaseName() + "-saved");
        host.fileNames.push_back(chosen);
        form().SaveItem->trigger();
        jobs().waitForDone();
        EXPECT_EQ(host.lastFileDialog.filterIndex, 1) << "JPG proposed";
        EXPECT_EQ(doc().FileName, chosen + ".jpg");
        EXPECT_FALSE(doc().IsModify());
        EXPECT_EQ(readFileBytes(file), before);
    }
}

} // namespace
