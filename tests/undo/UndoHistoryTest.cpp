/*
 * Tests UndoHistory against a bare Document without any window. Editing sets up a small picture
 * and a history with a 1000-byte raster budget, and its helpers make each kind of edit in the
 * order the history needs: take the before state, change the document, record the step, then tell
 * the document it was edited. The tests cover exchanging rasters, rotations, shape lists with
 * their selection, gestures, saved marks, picture replacement and dropping steps over the budget,
 * comparing DocumentState snapshots throughout.
 */
#include "undo/UndoHistory.h"

#include "image/Document.h"
#include "undo/UndoTestSupport.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// A 10 x 10 picture (400 bytes) with no shapes, opened from a file: nothing unsaved. The history
// keeps 1000 bytes of rasters.
struct Editing {
    Editing()
    {
        // 10 x 10 RGB32 is 400 bytes, so two picture steps fit the budget and a third does not.
        doc.setRaster(QImage(10, 10, QImage::Format_RGB32));
        doc.ShapeBuffer.fill(0xFF102030);
        doc.ImageType = qitFile;
    }

    // An edit of the raster: every pixel takes the value, as an effect would set them.
    void paint(QRgb value, const QString& text = "Paint")
    {
        // QImage is implicitly shared; fill detaches the document's raster, so before keeps the
        // old pixels.
        const QImage before = doc.ShapeBuffer;
        doc.ShapeBuffer.fill(value);
        history.recordPictureEdit(text, before);
        doc.rasterEdited();
    }

    void addShape(const QString& text = "Add Line")
    {
        // The shape list is captured before the change and handed to the step after it.
        SharedShapes before = history.shapesBeforeEdit();
        doc.QShapes.CreateQShape(1, 1, qsLine, 1.0f);
        history.recordShapeEdit(text, std::move(before));
        doc.shapesEdited();
    }

    void moveCurrent(int dx)
    {
        SharedShapes before = history.shapesBeforeEdit();
        doc.QShapes.current()->Move(dx, 0);
        history.recordShapeEdit("Move Shapes", std::move(before));
        doc.shapesEdited(false);
    }

    Document doc;
    UndoHistory history{doc, 1000};
    QList<bool> dropped; // each stepsDropped: whether the newest step went
    QMetaObject::Connection watch =
        QObject::connect(&history, &UndoHistory::stepsDropped, [this](bool newest) { dropped << newest; });
};

class UndoHistoryTest : public ::testing::Test, public Editing {};

TEST_F(UndoHistoryTest, PictureStepsExchangeRastersWithoutCopying)
{
    const DocumentState opened = DocumentState::of(doc);
    paint(0xFFFFFFFF, "Invert");
    const DocumentState edited = DocumentState::of(doc);
    // The cache key identifies the raster's data, so an equal key after redo shows the same image
    // came back.
    const qint64 editedKey = doc.ShapeBuffer.cacheKey();
    EXPECT_EQ(history.undoText(), QStringLiteral("Invert"));
    // One kept raster of 400 bytes.
    EXPECT_EQ(history.rasterBytes(), 400);

    history.undo();
    EXPECT_EQ(DocumentState::of(doc), opened);
    EXPECT_EQ(history.redoText(), QStringLiteral("Invert"));
    history.redo();
    EXPECT_EQ(DocumentState::of(doc), edited);
    EXPECT_EQ(doc.ShapeBuffer.cacheKey(), editedKey) << "redo hands back the same raster";
}

TEST_F(UndoHistoryTest, RotationKeepsNoRasterAndTurnsBack)
{
    doc.setRaster(QImage(3, 2, QImage::Format_RGB32));
    // Distinct red values per pixel, so a wrong turn or flip changes the snapshot.
    for (int i = 0; i < 6; ++i)
        doc.ShapeBuffer.setPixel(i % 3, i / 3, qRgb(i, 0, 0));
    const DocumentState opened = DocumentState::of(doc);
    for (const bool left : {true, false}) {
        doc.rotate(left);
        // Turns left, then right, each undone alone; a rotation step keeps no raster, so
        // rasterBytes stays 0.
        history.recordRotation("Rotate", left);
        EXPECT_EQ(history.rasterBytes(), 0);
        history.undo();
        EXPECT_EQ(DocumentState::of(doc), opened) << left;
    }
}

TEST_F(UndoHistoryTest, ShapeStepsRestoreTheListAndItsSelection)
{
    addShape();
    addShape();
    doc.QShapes.at(0).QFocused = true; // selection changes are no steps, yet the next step keeps them
    const DocumentState before = DocumentState::of(doc);
    moveCurrent(5);
    const DocumentState after = DocumentState::of(doc);
    history.undo();
    EXPECT_EQ(DocumentState::of(doc), before);
    history.redo();
    EXPECT_EQ(DocumentState::of(doc), after);
}

TEST_F(UndoHistoryTest, AGestureIsOneStepAndEndsAtASave)
{
    addShape();
    const DocumentState start = DocumentState::of(doc);
    history.beginGesture();
    for (int i = 0; i < 5; ++i)
        moveCurrent(1);
    history.endGesture();
    moveCurrent(1); // outside any gesture: a step of its own
    // Three steps: the added shape, the five moves as one, and the last move.
    EXPECT_EQ(history.count(), 3);
    history.undo();
    history.undo();
    EXPECT_EQ(DocumentState::of(doc), start);

    // A save inside a gesture: what follows is a new step, so undo reaches the saved state.
    history.redo();
    history.beginGesture();
    moveCurrent(1);
    // Saving inside the gesture ends it; the two moves after it form a new step, so one undo
    // reaches the saved state.
    doc.pictureSaved();
    doc.shapesSaved();
    const DocumentState saved = DocumentState::of(doc);
    moveCurrent(1);
    moveCurrent(1);
    history.endGesture();
    history.undo();
    EXPECT_EQ(DocumentState::of(doc), saved);
    EXPECT_FALSE(doc.IsModify());
    EXPECT_FALSE(doc.QShapesModify());
}

// The modified marks after undo and redo, for a picture opened unsaved (clean at step 0).
TEST(UndoMarks, FollowTheSavedState)
{
    struct Case {
        const char* name;
        std::function<void(Editing&)> steps;
        bool isModify;
        bool shapesModify;
    };
    // Each case runs on a fresh Editing and checks both marks afterwards.
    const Case cases[] = {
        {"undo to the opened state",
         [](Editing& t) {
             t.paint(1);
             t.history.undo();
         },
         false, false},
        {"redo away from it",
         [](Editing& t) {
             t.paint(1);
             t.history.undo();
             t.history.redo();
         },
         true, false},
        {"undo past a save",
         [](Editing& t) {
             t.paint(1);
             t.doc.pictureSaved();
             t.history.undo();
         },
         true, false},
        {"back at the save",
         [](Editing& t) {
             t.paint(1);
             t.doc.pictureSaved();
             t.history.undo();
             t.history.redo();
         },
         false, false},
        {"a new edit after undoing past the save loses it",
         [](Editing& t) {
             // Saved after the second paint; undoing and painting again drops the saved step, so
             // no reachable state is clean.
             t.paint(1);
             t.paint(2);
             t.doc.pictureSaved();
             t.history.undo();
             t.paint(3);
             t.history.undo();
             t.history.redo();
             t.history.undo();
         },
         true, false},
        {"shape steps mark both",
         [](Editing& t) {
             t.addShape();
             t.addShape();
             t.history.undo();
         },
         true, true},
        {"shapes saved, picture not",
         [](Editing& t) {
             // The shapes mark is clear at the state after the shape, while the picture mark
             // stays, since shape steps set it too.
             t.addShape();
             t.doc.shapesSaved();
             t.paint(1);
             t.history.undo();
         },
         true, false},
        {"a step that sets no mark",
         [](Editing& t) {
             SharedShapes before = t.history.shapesBeforeEdit();
             t.doc.QShapes.CreateQShape(1, 1, qsLine, 1.0f);
             // The trailing flags tell the step to set neither mark, so undo and redo leave both
             // clear.
             t.history.recordShapeEdit("Open Shapes", std::move(before), {false, false});
             t.history.undo();
             t.history.redo();
         },
         false, false},
    };
    for (const Case& c : cases) {
        Editing t;
        c.steps(t);
        EXPECT_EQ(t.doc.IsModify(), c.isModify) << c.name;
        EXPECT_EQ(t.doc.QShapesModify(), c.shapesModify) << c.name;
    }
}

TEST_F(UndoHistoryTest, ANewPictureStartsUnsavedWhenItsFlagsSaySo)
{
    paint(1);
    // New Image and Paste Image start modified.
    doc.replacePicture({QImage(4, 4, QImage::Format_RGB32), {}, {}, qitNew, true});
    EXPECT_FALSE(history.canUndo());
    paint(2);
    history.undo();
    EXPECT_TRUE(doc.IsModify());
}

TEST_F(UndoHistoryTest, TheBudgetDropsTheOldestPictureStepAndEverythingOlder)
{
    addShape("Shape A");
    paint(1, "Picture 1");
    addShape("Shape B");
    paint(2, "Picture 2");
    EXPECT_EQ(history.count(), 4);
    EXPECT_TRUE(dropped.isEmpty());
    // Captures the state after Picture 1 by undoing Picture 2 and Shape B, then redoing them.
    const DocumentState afterPicture1 = [this] {
        history.undo();
        history.undo();
        const DocumentState state = DocumentState::of(doc);
        history.redo();
        history.redo();
        return state;
    }();

    // 400 + 400 + 400 = 1200 bytes exceed 1000, so Picture 1 goes with the older Shape A, leaving
    // three steps and 800 bytes; dropped gets false, as the newest step stays.
    paint(3, "Picture 3"); // 1200 bytes: "Picture 1" and "Shape A" before it go
    EXPECT_EQ(dropped, QList<bool>{false});
    EXPECT_EQ(history.count(), 3);
    EXPECT_EQ(history.rasterBytes(), 800);
    history.undo();
    history.undo();
    history.undo();
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.redoText(), QStringLiteral("Shape B"));
    EXPECT_EQ(DocumentState::of(doc), afterPicture1);
    EXPECT_TRUE(doc.IsModify()) << "the opened state can no longer be reached";
}

TEST_F(UndoHistoryTest, AStepLargerThanTheBudgetIsNotKept)
{
    addShape();
    // 399 bytes is below one 400-byte raster, so the new step itself is dropped together with the
    // shape step before it, and dropped gets true.
    history.setBudget(399);
    paint(1);
    EXPECT_EQ(dropped, QList<bool>{true});
    EXPECT_FALSE(history.canUndo());
    // RGB32 pixels read back with an opaque alpha, so the value is 1 with 0xFF in the top byte.
    EXPECT_EQ(doc.ShapeBuffer.pixel(0, 0), 1u | 0xFF000000u) << "the edit itself stays";
}

TEST(UndoBudget, AQuarterOfTheMemoryAtMostTwoGigabytes)
{
    // Checked only for being positive and at most 2 GiB, 2147483648 bytes.
    const qint64 budget = UndoHistory::defaultBudget();
    EXPECT_GT(budget, 0);
    EXPECT_LE(budget, qint64(2) * 1024 * 1024 * 1024);
}

} // namespace
