/*
 * Drives the full main window through a scripted host to check undo and redo from the user's side.
 * MainForm builds the windows around a ScriptedUiHost, loads a fixed picture with two shapes and
 * marks it saved, then offers mouse and dialog helpers. Queued modal steps and file names are
 * pushed onto the host before the action that needs them is triggered. The edits table pairs each
 * expected step text with a make function and an optional arm function, and one test runs every
 * entry through edit, undo and redo, comparing DocumentState snapshots. The UndoTest fixture
 * reuses MainForm for single scenarios.
 */
#include "app/ScriptedUiHost.h"
#include "desktop/AppWindows.h"
#include "effects/TColorForm.h"
#include "effects/TContrastForm.h"
#include "effects/TCropForm.h"
#include "effects/TResizeForm.h"
#include "image/ImageCommands.h"
#include "image/ImageView.h"
#include "main/TMainForm.h"
#include "shapes/ImageMouse.h"
#include "shapes/ShapesFile.h"
#include "shapes/TListForm.h"
#include "shapes/TQShapeList.h"
#include "shapes/TShapePropForm.h"
#include "text/MessageTable.h"
#include "undo/UndoHistory.h"
#include "undo/UndoTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <tuple>

namespace {

// Builds a picture whose channels vary with position, so edits that move, turn or recolour pixels
// change the raster; each channel wraps modulo 256, e.g. at x = 40 red is 280 % 256 = 24.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) * 5 % 256));
    return image;
}

// A 300 x 240 picture shown at 100 %, so control and image coordinates coincide, with a rectangle
// and an ellipse over it (the ellipse current and selected), and nothing unsaved.
struct MainForm {
    MainForm()
    {
        windows = std::make_unique<AppWindows>(host);
        form().resize(1000, 800);
        form().show();
        form().document().ImageType = qitCopy;
        form().imageCommands().PasteImage(gradient(300, 240));
        // The change handler is called explicitly after the text is set, so the 100 % scale is
        // applied before any mouse coordinates are used.
        form().ScaleCombo->setCurrentText("100");
        form().ScaleComboChange();
        form().RectangleItem->trigger();
        form().EllipseItem->trigger();
        // Clearing both marks last makes the paste and the two shapes count as saved, so a test's
        // first edit is what sets them.
        doc().pictureSaved();
        doc().shapesSaved();
    }

    TMainForm& form() { return *windows->MainForm; }
    Document& doc() { return form().document(); }
    TQShapeList& shapes() { return doc().QShapes; }
    DocumentState state() { return DocumentState::of(doc()); }

    // Queues a dialog step on the host: the queued function casts the dialog it receives to
    // Window, runs step on it and returns result, Accepted unless given. Queue it before
    // triggering the action that opens the dialog.
    template <class Window>
    void inModal(std::function<void(Window&)> step, int result = QDialog::Accepted)
    {
        host.modalSteps.push_back([step, result](QDialog& d) {
            step(static_cast<Window&>(d));
            return result;
        });
    }
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(form().Image, b, {}, p); }
    void move(QPoint p) { QTest::mouseMove(form().Image, p); }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(form().Image, b, {}, p); }
    // Presses at from, moves through every point of path and releases at its last point; path must
    // hold at least one point, since its last element is read.
    void drag(QPoint from, std::initializer_list<QPoint> path)
    {
        press(from);
        for (QPoint p : path)
            move(p);
        release(*std::prev(path.end()));
    }
    // The first point above the current shape whose press turns it.
    QPoint rotationHandle()
    {
        const TQShape& shape = *shapes().current();
        // Scans upward from the top edge at the horizontal centre of the shape's rectangle, at
        // most 60 rows; if no row answers IsRotate, a non-fatal failure is recorded and (0, 0) is
        // returned.
        const int x = (shape.QRect.Left + shape.QRect.Right) / 2;
        for (int y = shape.QRect.Top; y > shape.QRect.Top - 60; --y)
            if (shape.IsRotate(x, y))
                return {x, y};
        ADD_FAILURE() << "no rotation handle";
        return {};
    }

    // Declared before windows, which are built from it, so it is constructed first and destroyed
    // after them.
    ScriptedUiHost host;
    std::unique_ptr<AppWindows> windows;
    // Holds files the tests save and open; removed with the fixture.
    QTemporaryDir dir;
};

// An edit and the step it makes. Selecting shapes or arming a tool (which unselects them) is no
// edit, so the state to come back to is taken after it.
struct Edit {
    // Text expected after "Undo " and "Redo " in the menu items.
    const char* step;
    std::function<void(MainForm&)> make;
    // Runs before the snapshot is taken; does nothing by default.
    std::function<void(MainForm&)> arm = [](MainForm&) {};
};

// Each entry runs on a fresh MainForm, so entries don't depend on one another; two entries share
// the step text "Delete Shapes", one from the menu and one from the list window.
const Edit edits[] = {
    {"Invert", [](MainForm& m) { m.form().InvertItem->trigger(); }},
    {"Sepia",
     [](MainForm& m) {
         // The slider is moved and its change handler called by the step itself; the dialog then
         // closes as accepted by default.
         m.inModal<TContrastForm>([](TContrastForm& f) {
             f.ContrastBar->setValue(60);
             f.ContrastBarChange();
         });
         m.form().SepiaItem->trigger();
     }},
    {"Color",
     [](MainForm& m) {
         m.inModal<TColorForm>([](TColorForm& f) {
             f.RedBar->setValue(-40);
             f.RedBarChange();
         });
         m.form().ColorItem->trigger();
     }},
    {"Crop",
     [](MainForm& m) {
         m.form().CropItem->trigger();
         // The step is completed by clicking the button in the crop window.
         m.windows->CropForm->CropButton->click();
     }},
    {"Red Eyes",
     [](MainForm& m) {
         m.form().RedEyesItem->trigger();
         // Red Eyes goes through the same crop window and button as Crop.
         m.windows->CropForm->CropButton->click();
     }},
    {"Resize",
     [](MainForm& m) {
         // Only the spin box value is set; no change handler is called before the dialog is
         // accepted.
         m.inModal<TResizeForm>([](TResizeForm& f) { f.WidthSpin->setValue(150); });
         m.form().ResizeItem->trigger();
     }},
    {"Rotate Left", [](MainForm& m) { m.form().LeftButton->click(); }},
    {"Rotate Right", [](MainForm& m) { m.form().RightButton->click(); }},
    {"Add Line", [](MainForm& m) { m.form().LineItem->trigger(); }},
    {"Delete Shapes", [](MainForm& m) { m.form().DeleteShapeItem->trigger(); },
     [](MainForm& m) { m.form().SelectShapeItem->trigger(); }},
    {"Cut Shapes", [](MainForm& m) { m.form().CutShapeItem->trigger(); }},
    {"Paste Shapes",
     [](MainForm& m) {
         // Copies the selected shapes first so the paste has something to add.
         m.form().CopyShapeItem->trigger();
         m.form().PasteShapeItem->trigger();
     }},
    {"Move Shapes",
     [](MainForm& m) {
         // Three mouse events between press and release are expected to make one step.
         m.drag({155, 145}, {{160, 150}, {170, 152}});
     }},
    {"Reshape Shape",
     [](MainForm& m) {
         const QPoint corner = m.shapes().current()->QPoints[0];
         m.drag(corner, {corner + QPoint(10, 4), corner + QPoint(20, 8)});
     }},
    {"Rotate Shape",
     [](MainForm& m) {
         // The drag starts on the handle found by rotationHandle and runs 30 pixels to the right.
         const QPoint handle = m.rotationHandle();
         m.drag(handle, {handle + QPoint(10, 0), handle + QPoint(30, 0)});
     }},
    {"Add Pencil",
     [](MainForm& m) {
         m.drag({20, 20}, {{25, 22}, {30, 30}, {40, 31}});
     },
     [](MainForm& m) {
         m.form().PencilItem->trigger();
         m.shapes().UnfocusQShapes(); // as the press does before the stroke starts
     }},
    {"Add Polygon",
     [](MainForm& m) {
         // Three left releases place the points and a right release at the last point ends the
         // polygon.
         for (QPoint p : {QPoint(10, 10), QPoint(60, 12), QPoint(40, 50)})
             m.release(p);
         m.release({40, 50}, Qt::RightButton);
     },
     [](MainForm& m) { m.form().PolygonItem->trigger(); }},
    {"Add Fill",
     [](MainForm& m) {
         m.release({5, 5});
     },
     [](MainForm& m) { m.form().FillItem->trigger(); }},
    {"Shape Properties",
     [](MainForm& m) {
         m.windows->ShapePropForm->NameEdit->setText("Oval");
         m.windows->ShapePropForm->ApplyButton->click();
     }},
    {"Send to Back",
     [](MainForm& m) {
         // The list window closes as rejected, yet one step is still expected, so the button's
         // change stands without acceptance.
         m.inModal<TListForm>(
             [](TListForm& l) {
                 // Only the first item is selected before it is sent back.
                 l.List->item(0)->setSelected(true);
                 l.List->item(1)->setSelected(false);
                 l.BackButton->click();
             },
             QDialog::Rejected);
         m.form().ListItem->trigger();
     }},
    {"Delete Shapes",
     [](MainForm& m) {
         m.inModal<TListForm>(
             [](TListForm& l) {
                 l.List->item(1)->setSelected(true);
                 l.DeleteButton->click();
             },
             QDialog::Rejected);
         m.form().ListItem->trigger();
     }},
    {"Open Shapes",
     [](MainForm& m) {
         // Writes a one-shape list to a file in the temporary directory and queues its name for
         // the open action.
         TQShapeList other;
         other.CreateQShape(5, 5, qsText, 1.0f);
         const QString file = m.dir.filePath("other.shp");
         ASSERT_TRUE(SaveQShapes(file, other));
         m.host.fileNames.push_back(file);
         m.form().OpenShapesItem->trigger();
     }},
};

// For each edit: arm, snapshot, edit, then check the step count grows by one, the menu texts, and
// that undo and redo restore the two snapshots exactly.
TEST(UndoEdits, EachEditIsOneStepUndoneAndRedoneExactly)
{
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.step);
        MainForm m;
        edit.arm(m);
        const int steps = m.form().history().count();
        const DocumentState before = m.state();
        edit.make(m);
        const DocumentState after = m.state();
        // Fatal when the edit changes nothing, since the undo check would then pass trivially.
        ASSERT_FALSE(after == before) << "the edit changes something";
        EXPECT_EQ(m.form().history().count(), steps + 1);
        ASSERT_TRUE(m.form().UndoItem->isEnabled());
        EXPECT_EQ(m.form().UndoItem->text(), QStringLiteral("Undo ") + edit.step);
        EXPECT_FALSE(m.form().RedoItem->isEnabled());

        m.form().UndoItem->trigger();
        EXPECT_TRUE(m.state() == before);
        // At 100 % the image control's size should match the raster, which Crop, Resize and the
        // rotations change.
        EXPECT_EQ(m.form().Image->size(), before.raster.size()) << "the view follows the picture's size";
        ASSERT_TRUE(m.form().RedoItem->isEnabled());
        EXPECT_EQ(m.form().RedoItem->text(), QStringLiteral("Redo ") + edit.step);

        m.form().RedoItem->trigger();
        EXPECT_TRUE(m.state() == after);
        EXPECT_FALSE(m.form().RedoItem->isEnabled());
    }
}

// Each test gets a fresh MainForm from the fixture's constructor.
class UndoTest : public ::testing::Test, public MainForm {};

TEST_F(UndoTest, EditMenuStartsWithUndoAndRedo)
{
    const QList<QAction*> items = form().EditItem->actions();
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items[0], form().UndoItem);
    EXPECT_EQ(items[1], form().RedoItem);
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(form().UndoItem->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(form().RedoItem->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));

    // Undoing everything leaves a plain, disabled "Undo".
    while (form().UndoItem->isEnabled())
        form().UndoItem->trigger();
    EXPECT_EQ(form().UndoItem->text(), QStringLiteral("Undo"));
    // Both shapes from the constructor were undoable steps, so undoing everything removes them.
    EXPECT_TRUE(shapes().isEmpty());
}

TEST_F(UndoTest, ADragIsOneStep)
{
    const int steps = form().history().count();
    const DocumentState before = state();
    // Five moves between press and release still make a single step.
    drag({155, 145}, {{156, 145}, {158, 147}, {161, 150}, {170, 160}, {171, 160}});
    EXPECT_EQ(form().history().count(), steps + 1);
    form().UndoItem->trigger();
    EXPECT_TRUE(state() == before);

    // The next drag is a step of its own.
    form().RedoItem->trigger();
    drag({165, 155}, {{175, 165}});
    EXPECT_EQ(form().history().count(), steps + 2);
}

TEST_F(UndoTest, ModifiedMarksFollowTheSavedState)
{
    // Four marks compared together: the picture mark, the shapes mark, the first status panel and
    // the Save item.
    const auto marks = [this] {
        return std::tuple(doc().IsModify(), doc().QShapesModify(), form().StatusPanels[0]->text(),
                          form().SaveItem->isEnabled());
    };
    const auto clean = std::tuple(false, false, QString(), false);
    const auto modified = std::tuple(true, true, msg(Msg::Modified), true);

    form().LineItem->trigger();
    EXPECT_EQ(marks(), modified);
    form().UndoItem->trigger();
    EXPECT_EQ(marks(), clean);
    // Back at the saved state, asking to save returns false and shows nothing.
    EXPECT_FALSE(form().imageCommands().AskSaveImage());
    EXPECT_TRUE(host.shown.isEmpty()) << "nothing unsaved, nothing asked";
    form().RedoItem->trigger();
    EXPECT_EQ(marks(), modified);

    // Saved with the line: undoing it now leaves the picture unsaved.
    host.fileNames.push_back(dir.filePath("saved.png"));
    // The queued name answers the save; shapesSaved is then called by hand so both marks are
    // clear.
    ASSERT_TRUE(form().imageCommands().SaveAsItemClick());
    doc().shapesSaved();
    EXPECT_EQ(marks(), clean);
    form().UndoItem->trigger();
    EXPECT_EQ(marks(), modified);
    form().RedoItem->trigger();
    EXPECT_EQ(marks(), clean);
    form().RectangleItem->trigger();
    EXPECT_EQ(marks(), modified) << "a new edit after the save";
}

TEST_F(UndoTest, APictureReplacedIsNeverTouchedByUndo)
{
    form().InvertItem->trigger();
    ASSERT_TRUE(form().UndoItem->isEnabled());
    // Replacing the picture empties the history, so Undo turns disabled with its plain text.
    form().imageCommands().NewImage(50, 40, clWhite);
    EXPECT_FALSE(form().UndoItem->isEnabled());
    EXPECT_EQ(form().UndoItem->text(), QStringLiteral("Undo"));
    const DocumentState fresh = state();
    // Calls the handler directly, bypassing the disabled item, to check it changes nothing.
    form().UndoItemClick();
    EXPECT_TRUE(state() == fresh);

    // A new picture starts unsaved: undoing its first edit keeps the mark.
    form().InvertItem->trigger();
    form().UndoItem->trigger();
    EXPECT_TRUE(state() == fresh);
    EXPECT_TRUE(doc().IsModify());
}

TEST_F(UndoTest, UndoFirstEndsAPolygonOrACropFrame)
{
    form().PolygonItem->trigger();
    const DocumentState before = state();
    // Two left releases leave the polygon unfinished.
    release({10, 10});
    release({60, 12});
    ASSERT_EQ(form().imageMouse().tool(), MouseTool::Polygon);
    // The first undo ends the unfinished polygon and removes its points as one step.
    form().UndoItem->trigger();
    EXPECT_EQ(form().imageMouse().tool(), MouseTool::None);
    EXPECT_TRUE(state() == before) << "the polygon and its points were one step";

    form().InvertItem->trigger();
    form().CropItem->trigger();
    ASSERT_TRUE(doc().IsCrop);
    EXPECT_TRUE(form().UndoItem->isEnabled());
    // One undo closes the crop frame and also takes back the Invert, since the state matches the
    // one taken before both.
    form().UndoItem->trigger();
    EXPECT_FALSE(doc().IsCrop);
    EXPECT_FALSE(windows->CropForm->isVisible());
    EXPECT_TRUE(state() == before);
}

TEST_F(UndoTest, APreviewWindowClosedWithoutAChangeMakesNoStep)
{
    const int steps = form().history().count();
    // The slider returns to 0 before the accepted close, so the net change is none.
    inModal<TContrastForm>([](TContrastForm& f) {
        f.ContrastBar->setValue(30);
        f.ContrastBarChange();
        f.ContrastBar->setValue(0);
        f.ContrastBarChange();
    });
    form().BrightnessItem->trigger();
    // An accepted colour window with no change.
    inModal<TColorForm>([](TColorForm&) {});
    form().ColorItem->trigger();
    EXPECT_EQ(form().history().count(), steps);
}

TEST_F(UndoTest, ABrokenShapesFileIsSaidSoAndUndoBringsTheShapesBack)
{
    TQShapeList other;
    other.CreateQShape(5, 5, qsText, 1.0f);
    other.CreateQShape(9, 9, qsLine, 1.0f);
    const QString file = dir.filePath("broken.shp");
    ASSERT_TRUE(SaveQShapes(file, other));
    QFile truncated(file);
    // Cutting 7 bytes from the end leaves a file that can't be read in full.
    ASSERT_TRUE(truncated.resize(truncated.size() - 7));
    const DocumentState before = state();
    host.fileNames.push_back(file);
    form().OpenShapesItem->trigger();
    // The failed load still records an Open Shapes step, and undo restores the shapes as they
    // were.
    EXPECT_EQ(host.shown.last(), msg(Msg::UnableToLoadShapes));
    EXPECT_EQ(form().UndoItem->text(), QStringLiteral("Undo Open Shapes"));
    form().UndoItem->trigger();
    EXPECT_TRUE(state() == before);
}

TEST_F(UndoTest, AStepTooLargeForTheBudgetIsSaidSo)
{
    // The picture is 300 x 240 RGB32, 288000 bytes, far above the 1000-byte budget, so the Invert
    // step can't be kept while the edit itself is.
    form().history().setBudget(1000);
    const QImage before = doc().ShapeBuffer.copy();
    form().InvertItem->trigger();
    EXPECT_NE(doc().ShapeBuffer, before) << "the edit is made";
    EXPECT_FALSE(form().UndoItem->isEnabled());
    EXPECT_FALSE(form().statusBar()->currentMessage().isEmpty());
    EXPECT_TRUE(doc().IsModify());
}

} // namespace
