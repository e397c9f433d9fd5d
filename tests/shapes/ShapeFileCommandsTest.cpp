/*
 * Drives the shapes file commands through the main window's actions, with a ScriptedUiHost in
 * place of dialogs. The host supplies queued answers and file names, and it records every message
 * shown and the settings of the last file dialog. Each test starts from a saved blank picture, so
 * only the shapes' modified mark decides whether a question comes. The tests follow how Save, Save
 * As and Open change that mark, the remembered ShapeFileName and the enabled state of the save
 * commands. They also check how failed reads and writes are reported and what each failure leaves
 * behind.
 */
#include "shapes/ShapeFileCommands.h"
#include "app/ScriptedUiHost.h"
#include "desktop/AppWindows.h"
#include "image/ImageCommands.h"
#include "main/TMainForm.h"
#include "shapes/ShapesFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Messages are compared against host.shown exactly as the commands show them, line break included.
const QString kSaveShapes = "Save shapes to file?";
const QString kSaveImage = "Save image to file?";
const QString kUnableToSave = "Unable to save shapes!\rTry to run the program as administrator.";
const QString kUnableToLoad = "Unable to load shapes!";

class ShapeFileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every file the tests write goes into this temporary directory.
        ASSERT_TRUE(dir.isValid());
        windows = std::make_unique<AppWindows>(host);
        form().resize(800, 600);
        form().show();
        // A new 200 x 150 white picture is marked saved, so no image question interrupts the shape
        // commands.
        doc().ImageType = qitNew;
        form().imageCommands().NewImage(200, 150, clWhite);
        doc().pictureSaved();
    }

    TMainForm& form() { return *windows->MainForm; }
    Document& doc() { return form().document(); }
    QString path(const QString& name) const { return dir.filePath(name); }

    // Draws shapes as a user would, leaving them unsaved; the last one is current.
    void drawShapes(std::initializer_list<TQShapeType> kinds)
    {
        for (TQShapeType kind : kinds)
            doc().QShapes.CreateQShape(30, 40, kind, 1.0f);
        // Marks the shapes modified; the save commands and the questions depend on that mark.
        doc().shapesEdited(false);
    }

    // A shapes file with a line, a selected ellipse and an unselected rectangle.
    QString writeShapesFile(const QString& name)
    {
        TQShapeList shapes;
        for (TQShapeType kind : {qsLine, qsEllipse, qsRectangle})
            shapes.CreateQShape(10, 10, kind, 1.0f);
        // Only the ellipse is selected, so after loading it becomes the current shape, at index 1.
        shapes.at(0).QFocused = false;
        shapes.at(1).QFocused = true;
        shapes.at(2).QFocused = false;
        EXPECT_TRUE(SaveQShapes(path(name), shapes));
        return path(name);
    }

    QStringList shapeNames()
    {
        QStringList names;
        for (int i = 0; i < doc().QShapes.count(); ++i)
            names << doc().QShapes.at(i).QName;
        return names;
    }

    QTemporaryDir dir;
    ScriptedUiHost host;
    std::unique_ptr<AppWindows> windows;
};

TEST_F(ShapeFileCommandsTest, SaveShapesCommandsFollowTheShapesAndTheirMark)
{
    EXPECT_TRUE(form().OpenShapesItem->isEnabled());
    EXPECT_FALSE(form().SaveShapesItem->isEnabled());
    EXPECT_FALSE(form().SaveShapesAsItem->isEnabled());
    drawShapes({qsRectangle});
    EXPECT_TRUE(form().SaveShapesItem->isEnabled());
    EXPECT_TRUE(form().SaveShapesAsItem->isEnabled());
    doc().shapesSaved();
    EXPECT_FALSE(form().SaveShapesItem->isEnabled());
    EXPECT_EQ(form().SaveShapesItem->shortcut(), QKeySequence("Ctrl+H"));
}

TEST_F(ShapeFileCommandsTest, SaveAsWritesTheShapesAndSaveReusesTheFile)
{
    drawShapes({qsLine, qsText});
    host.fileNames.push_back(path("a.shp"));
    // Save As takes its name from the queued file names; the dialog's filter, default suffix and
    // overwrite prompt are checked below.
    form().SaveShapesAsItem->trigger();
    EXPECT_EQ(host.lastFileDialog.filter, "Shapes (*.shp)|*.shp|All Files (*.*)|*.*");
    EXPECT_EQ(host.lastFileDialog.defaultSuffix, "shp");
    EXPECT_TRUE(host.lastFileDialog.confirmOverwrite);
    EXPECT_TRUE(host.shown.isEmpty());
    EXPECT_EQ(doc().ShapeFileName, path("a.shp"));
    EXPECT_FALSE(doc().QShapesModify());
    EXPECT_FALSE(form().SaveShapesItem->isEnabled());

    // With ShapeFileName set, Save writes to a.shp again, which then holds the line, the text and
    // the pie.
    drawShapes({qsPie});
    form().SaveShapesItem->trigger();
    EXPECT_FALSE(doc().QShapesModify());
    TQShapeList saved;
    ASSERT_TRUE(LoadQShapes(path("a.shp"), saved));
    EXPECT_EQ(saved.count(), 3);
}

TEST_F(ShapeFileCommandsTest, FailedSavesReportAndKeepTheMarkAndTheOldFile)
{
    drawShapes({qsEllipse});
    // A directory with the target's name makes the write fail, as does a missing parent directory.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.shp"));
    for (const QString& target : {path("missing/a.shp"), path("taken.shp")}) {
        host.shown.clear();
        // Save with no file name yet asks for one, like Save As.
        host.fileNames.push_back(target);
        form().SaveShapesItem->trigger();
        EXPECT_EQ(host.shown, QStringList{kUnableToSave});
        EXPECT_TRUE(doc().QShapesModify());
        EXPECT_TRUE(doc().ShapeFileName.isEmpty());
        EXPECT_TRUE(form().SaveShapesItem->isEnabled());
    }
    // The failed saves neither remove the directory in the way nor create the missing one.
    EXPECT_TRUE(QDir(path("taken.shp")).exists());
    EXPECT_FALSE(QDir(path("missing")).exists());
}

TEST_F(ShapeFileCommandsTest, OpenReplacesTheShapesAndKeepsTheModifiedMark)
{
    const QString file = writeShapesFile("three.shp");
    drawShapes({qsPie});
    // Marked saved, so opening asks nothing.
    doc().shapesSaved();
    host.fileNames.push_back(file);
    form().OpenShapesItem->trigger();
    EXPECT_TRUE(host.shown.isEmpty());
    EXPECT_EQ(host.lastFileDialog.filter, "Shapes (*.shp)|*.shp|All Files (*.*)|*.*");
    // The open dialog accepts only existing files.
    EXPECT_TRUE(host.lastFileDialog.mustExist);
    EXPECT_EQ(shapeNames(), (QStringList{"Line1", "Ellipse1", "Rectangle1"}));
    EXPECT_EQ(doc().QShapes.QShapeIndex, 1);
    EXPECT_EQ(doc().ShapeFileName, file);
    // The mark stays clear, so Save stays off until the loaded shapes change.
    EXPECT_FALSE(doc().QShapesModify());
    EXPECT_TRUE(form().SaveShapesAsItem->isEnabled());
    EXPECT_FALSE(form().SaveShapesItem->isEnabled());
}

TEST_F(ShapeFileCommandsTest, OpenAsksBeforeDiscardingUnsavedShapes)
{
    const QString file = writeShapesFile("three.shp");
    drawShapes({qsPie});

    // Cancel stops the open before its file dialog, so the queued name stays unused.
    host.answers = {UiHost::Answer::Cancel};
    host.fileNames = {file};
    form().OpenShapesItem->trigger();
    EXPECT_EQ(host.shown, QStringList{kSaveShapes});
    EXPECT_EQ(host.fileNames.size(), 1u);
    EXPECT_EQ(shapeNames(), QStringList{"Pie1"});

    host.shown.clear();
    host.answers = {UiHost::Answer::Yes};
    // Yes saves first: the first name goes to the save dialog, the second to the open dialog.
    host.fileNames = {path("kept.shp"), file};
    form().OpenShapesItem->trigger();
    EXPECT_EQ(host.shown, QStringList{kSaveShapes});
    TQShapeList kept;
    ASSERT_TRUE(LoadQShapes(path("kept.shp"), kept));
    EXPECT_EQ(kept.count(), 1);
    EXPECT_EQ(shapeNames().size(), 3);
    EXPECT_EQ(doc().ShapeFileName, file);

    drawShapes({qsChord});
    host.shown.clear();
    // No opens without saving.
    host.answers = {UiHost::Answer::No};
    host.fileNames = {file};
    form().OpenShapesItem->trigger();
    EXPECT_EQ(host.shown, QStringList{kSaveShapes});
    EXPECT_EQ(shapeNames().size(), 3);
    // Loading leaves the mark as it was, so the question comes again later.
    EXPECT_TRUE(doc().QShapesModify());
}

TEST_F(ShapeFileCommandsTest, BrokenFilesKeepTheShapesReadCompletely)
{
    const QString file = writeShapesFile("three.shp");
    QFile whole(file);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    whole.close();
    TQShapeList two;
    two.CreateQShape(10, 10, qsLine, 1.0f);
    two.CreateQShape(10, 10, qsEllipse, 1.0f);
    ASSERT_TRUE(SaveQShapes(path("two.shp"), two));
    // The two-shape file is as long as the line and ellipse at the start of the three-shape file.
    // Cutting 7 bytes past that length leaves the third shape incomplete.
    const qsizetype secondEnd = QFile(path("two.shp")).size();
    QFile broken(path("broken.shp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(bytes.left(secondEnd + 7));
    broken.close();

    host.fileNames.push_back(path("broken.shp"));
    form().OpenShapesItem->trigger();
    // The read fails and is reported, yet the two shapes read whole replace the old ones, and no
    // file name is remembered.
    EXPECT_EQ(host.shown, QStringList{kUnableToLoad});
    EXPECT_EQ(shapeNames(), (QStringList{"Line1", "Ellipse1"}));
    EXPECT_TRUE(doc().ShapeFileName.isEmpty());
    EXPECT_TRUE(form().SaveShapesAsItem->isEnabled());

    TQShapeList none;
    // A file with no shapes loads without error and leaves nothing to save, so Save As goes off.
    ASSERT_TRUE(SaveQShapes(path("empty.shp"), none));
    host.fileNames.push_back(path("empty.shp"));
    form().OpenShapesItem->trigger();
    EXPECT_TRUE(doc().QShapes.isEmpty());
    EXPECT_FALSE(form().SaveShapesAsItem->isEnabled());
    EXPECT_EQ(doc().ShapeFileName, path("empty.shp"));
}

TEST_F(ShapeFileCommandsTest, ShapesQuestionComesAfterTheImageQuestion)
{
    drawShapes({qsLine});
    doc().rasterEdited();
    // No to the image question and Cancel to the shapes question stop the open, so the shapes and
    // the image type stay as they were.
    host.answers = {UiHost::Answer::No, UiHost::Answer::Cancel};
    form().OpenItem->trigger();
    EXPECT_EQ(host.shown, (QStringList{kSaveImage, kSaveShapes}));
    EXPECT_EQ(shapeNames(), QStringList{"Line1"});
    EXPECT_EQ(doc().ImageType, qitNew);
}

TEST_F(ShapeFileCommandsTest, AskSaveShapesOnlyForUnsavedShapes)
{
    // An empty list is not asked about, even after shapesEdited(false).
    doc().shapesEdited(false);
    // AskSaveShapes returns true when the calling action must stop; false means go on.
    EXPECT_FALSE(form().shapeFileCommands().AskSaveShapes());
    drawShapes({qsLine});
    doc().shapesSaved();
    EXPECT_FALSE(form().shapeFileCommands().AskSaveShapes());
    EXPECT_TRUE(host.shown.isEmpty());

    doc().shapesEdited(false);
    host.answers = {UiHost::Answer::Cancel};
    EXPECT_FALSE(form().close());
    EXPECT_EQ(host.shown, QStringList{kSaveShapes});
    // A save that fails or is cancelled after "Yes" abandons the asking action like Cancel.
    host.answers = {UiHost::Answer::Yes};
    // The save goes into a missing directory and fails.
    host.fileNames = {path("missing/a.shp")};
    EXPECT_TRUE(form().shapeFileCommands().AskSaveShapes());
    EXPECT_EQ(host.shown.last(), kUnableToSave);
    host.shown.clear();
    host.answers = {UiHost::Answer::Yes};
    // std::nullopt plays a cancelled save dialog.
    host.fileNames = {std::nullopt};
    EXPECT_FALSE(form().close());
    EXPECT_EQ(host.shown, QStringList{kSaveShapes});
    host.answers = {UiHost::Answer::No};
    EXPECT_TRUE(form().close());
}

} // namespace
