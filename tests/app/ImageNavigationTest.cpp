/*
 * Drives the whole program through keys and mouse events on the picture area. The fixture writes
 * four 1600x1200 PNGs into a temporary folder, points the folder tree at it and waits until a.png
 * is shown. Each key goes to ImageScroll and is followed by waitForPictures, so the next check
 * sees the loaded picture. The tests check that navigation keys step through the folder in step
 * with the Folder list, that arrows move a selected shape instead, and that middle-button or
 * Space-plus-left drags scroll the view rather than start a mouse drag.
 */
#include "app/ScriptedUiHost.h"
#include "app/ShownWindows.h"
#include "browser/FolderTreeView.h"
#include "image/ImageView.h"
#include "image/io/ImageWriter.h"
#include "main/TMainForm.h"
#include "shapes/ImageMouse.h"
#include "shapes/TQShapeList.h"
#include "support/QStringPrinter.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The keys and the panning drag on the picture, in the whole program.
class ImageNavigationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        windows = showWindowsIn(dir, host);
        ASSERT_TRUE(QDir().mkpath(dir.filePath("f")));
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
            // Pictures this large leave the scroll bars real range at full scale, which
            // atFullScale asserts before any pan.
            QImage picture(1600, 1200, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            ASSERT_TRUE(WriteImageFile(picture, dir.filePath(QString("f/") + name), 100));
        }
        ASSERT_TRUE(form().FolderTree->setPath(dir.filePath("f")));
        waitForPictures(form());
        ASSERT_EQ(shown(), "a.png");
    }

    TMainForm& form() { return *windows->MainForm; }
    Document& doc() { return form().document(); }
    QString shown() { return QFileInfo(doc().FileName).fileName(); }
    // Returns both scroll bar positions as one point, so a pan can be compared as an offset.
    QPoint scrolled()
    {
        return {form().ImageScroll->horizontalScrollBar()->value(), form().ImageScroll->verticalScrollBar()->value()};
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(form().ImageScroll, key, modifiers);
        // Waits after every key so that a step's picture has finished loading before shown() is
        // read.
        waitForPictures(form());
    }

    void atFullScale()
    {
        // Clicking leaves fit mode; the asserts then require more than 100 pixels of scroll range
        // each way, so the pans below have room.
        form().FitCheck->click();
        ASSERT_FALSE(form().FitCheck->isChecked());
        ASSERT_GT(form().ImageScroll->horizontalScrollBar()->maximum(), 100);
        ASSERT_GT(form().ImageScroll->verticalScrollBar()->maximum(), 100);
    }

    // The pointer at a place on the screen: the picture moves under it while it pans.
    void mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint global)
    {
        QWidget* image = form().Image;
        // The event carries both the position local to the Image widget and the global one,
        // because while panning the picture moves under a fixed screen point.
        QMouseEvent event(type, image->mapFromGlobal(QPointF(global)), QPointF(global), button, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(image, &event);
    }

    void drag(Qt::MouseButton button, QPoint from, QPoint to)
    {
        mouse(QEvent::MouseButtonPress, button, button, from);
        // Two moves, halfway and then to the end, send the drag through an intermediate position
        // before it arrives.
        mouse(QEvent::MouseMove, Qt::NoButton, button, (from + to) / 2);
        mouse(QEvent::MouseMove, Qt::NoButton, button, to);
        // The drag state is read before the release, since the release ends it.
        dragDuring = form().imageMouse().drag();
        mouse(QEvent::MouseButtonRelease, button, Qt::NoButton, to);
    }

    QTemporaryDir dir;
    ScriptedUiHost host;
    std::unique_ptr<AppWindows> windows;
    // Stays None unless a drag sets it.
    MouseDrag dragDuring = MouseDrag::None;
};

TEST_F(ImageNavigationTest, KeysOnThePictureStepThroughTheFolderAsTheNavigationBarDoes)
{
    const struct {
        Qt::Key key;
        const char* shown;
    } steps[] = {
        {Qt::Key_Right, "b.png"}, {Qt::Key_PageDown, "c.png"}, {Qt::Key_Space, "d.png"},
        {Qt::Key_Right, "d.png"}, // the end stays
        {Qt::Key_Left, "c.png"},  {Qt::Key_PageUp, "b.png"},   {Qt::Key_Backspace, "a.png"},
        {Qt::Key_End, "d.png"},   {Qt::Key_Home, "a.png"},
    };
    for (const auto& step : steps) {
        key(step.key);
        EXPECT_EQ(shown(), step.shown) << "after key " << int(step.key);
        // After each step the Folder list's current entry is the shown file, as the navigation bar
        // keeps it.
        EXPECT_EQ(windows->Folder.current(), windows->Folder.indexOf(doc().FileName));
    }
    // No message was shown along the way.
    EXPECT_TRUE(host.shown.isEmpty());
}

TEST_F(ImageNavigationTest, ArrowsMoveTheSelectedShapesInsteadOneStepEach)
{
    // Adds one rectangle, which is left selected, so the arrow keys move it.
    form().RectangleItem->trigger();
    ASSERT_EQ(doc().QShapes.count(), 1);
    const QPoint start = doc().QShapes.at(0).QPoints[0];
    key(Qt::Key_Right);
    // One Right moves 1 pixel and Shift+Down moves 10, giving (1, 10) in all.
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(doc().QShapes.at(0).QPoints[0], start + QPoint(1, 10));
    EXPECT_EQ(shown(), "a.png");
    EXPECT_EQ(form().UndoItem->text(), "Undo Move Shapes");
    form().UndoItem->trigger();
    // Each key was its own undo step: the first undo takes back the 10 down, the second the 1
    // right.
    EXPECT_EQ(doc().QShapes.at(0).QPoints[0], start + QPoint(1, 0));
    form().UndoItem->trigger();
    EXPECT_EQ(doc().QShapes.at(0).QPoints[0], start);

    // Page keys still step; with nothing selected the arrows step too.
    doc().restoreMarks(false, false, {});
    key(Qt::Key_PageDown);
    EXPECT_EQ(shown(), "b.png");
    key(Qt::Key_Left);
    EXPECT_EQ(shown(), "a.png");
}

TEST_F(ImageNavigationTest, TheMiddleButtonOrSpaceWithTheLeftButtonPansAndALeftDragStillDrawsTheLasso)
{
    atFullScale();
    // A fixed point inside the Image widget, mapped to the screen, where each drag starts.
    const QPoint origin = form().Image->mapToGlobal(QPoint(300, 300));
    const QPoint before = scrolled();
    // Dragging the picture up and left by (40, 30) scrolls right and down by the same amount, and
    // no mouse drag mode starts.
    drag(Qt::MiddleButton, origin, origin - QPoint(40, 30));
    EXPECT_EQ(scrolled(), before + QPoint(40, 30));
    EXPECT_EQ(dragDuring, MouseDrag::None);

    QTest::keyPress(form().ImageScroll, Qt::Key_Space);
    drag(Qt::LeftButton, origin, origin - QPoint(25, 10));
    QTest::keyRelease(form().ImageScroll, Qt::Key_Space);
    waitForPictures(form());
    // The Space-held left drag adds its (25, 10) to the earlier (40, 30), giving (65, 40).
    EXPECT_EQ(scrolled(), before + QPoint(65, 40));
    EXPECT_EQ(dragDuring, MouseDrag::None);
    EXPECT_EQ(shown(), "a.png") << "Space held for a pan does not step";

    // With Space released, a plain left drag leaves the scroll position alone and starts a lasso.
    drag(Qt::LeftButton, origin, origin - QPoint(50, 50));
    EXPECT_EQ(scrolled(), before + QPoint(65, 40));
    EXPECT_EQ(dragDuring, MouseDrag::Lasso);
}

} // namespace
