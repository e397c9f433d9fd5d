#include "app/ScriptedUiHost.h"
#include "app/ShownWindows.h"
#include "desktop/AppWindows.h"
#include "effects/TCropForm.h"
#include "effects/TResizeForm.h"
#include "help/THelpForm.h"
#include "image/ImageCommands.h"
#include "main/TMainForm.h"
#include "shapes/TShapePropForm.h"
#include "state/TooltipState.h"
#include "state/WindowPlaces.h"

#include <QAction>
#include <QCoreApplication>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class ToolWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        windows = showWindowsIn(dir, host);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        form().document().ImageType = qitCopy;
        form().imageCommands().PasteImage(picture);
    }

    TMainForm& form() { return *windows->MainForm; }
    QRect screen() { return form().screen()->availableGeometry(); }

    void firstActivation()
    {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&form(), &activate);
        QCoreApplication::processEvents();
    }

    // As the window manager moves a window the user drags: past the program's own moves.
    static void dragTo(QWidget& window, QPoint place)
    {
        window.windowHandle()->setFramePosition(place);
        QCoreApplication::processEvents();
    }

    void openCrop()
    {
        form().CropItem->trigger();
        QCoreApplication::processEvents();
    }

    void closeCrop()
    {
        form().CloseCropForm();
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    ScriptedUiHost host;
    std::unique_ptr<AppWindows> windows;
};

// With the main window low on the screen, the right-edge column would run past the bottom.
TEST_F(ToolWindowsTest, TheFirstActivationPutsTheToolWindowsWholeOnTheScreen)
{
    form().move(0, 300);
    QCoreApplication::processEvents();
    firstActivation();
    openCrop();
    for (QWidget* window :
         std::initializer_list<QWidget*>{windows->HelpForm, windows->ShapePropForm, windows->CropForm}) {
        EXPECT_TRUE(window->isVisible()) << window->windowTitle().toStdString();
        EXPECT_TRUE(screen().contains(window->frameGeometry()))
            << window->windowTitle().toStdString() << " at " << window->frameGeometry().top();
    }
}

// Taken at the first activation and kept for the settings file even while the tooltip has not
// been shown, so a later start does not put it where it never was.
TEST_F(ToolWindowsTest, TheTooltipsFirstPlaceIsAtTheScreensRightEdgeAndKept)
{
    firstActivation();
    const QRect kept = windows->State.Tooltip.Geometry;
    EXPECT_FALSE(windows->HelpForm->isVisible());
    EXPECT_GE(kept.top(), screen().top());
    openCrop();
    const QRect frame = windows->HelpForm->frameGeometry();
    EXPECT_EQ(frame.topLeft(), kept.topLeft());
    EXPECT_EQ(frame.right(), screen().right() - 20);
    EXPECT_TRUE(screen().contains(frame));
}

TEST_F(ToolWindowsTest, TheMainWindowStartsMaximizedAndUnmaximizesToACentredPartOfTheScreen)
{
    form().hide();
    form().showAtStart();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form().isMaximized());
    EXPECT_EQ(form().normalGeometry(), firstNormalBounds(screen()));
}

// The page control of a selected shape needs more room than the empty window had.
TEST_F(ToolWindowsTest, ShapePropertiesGrownForAShapeStayOnTheScreen)
{
    firstActivation();
    form().TextItem->trigger();
    QCoreApplication::processEvents();
    const QRect frame = windows->ShapePropForm->frameGeometry();
    EXPECT_GT(frame.width(), 330);
    EXPECT_TRUE(screen().contains(frame)) << frame.left() << " " << frame.right();
}

TEST_F(ToolWindowsTest, ToolWindowsOpenWhereTheyWereLeft)
{
    openCrop();
    dragTo(*windows->CropForm, {40, 50});
    closeCrop();
    openCrop();
    EXPECT_EQ(windows->CropForm->frameGeometry().topLeft(), QPoint(40, 50));
    closeCrop();

    QPoint reopened;
    host.modalSteps.push_back([](QDialog& resize) {
        resize.show();
        dragTo(resize, {60, 70});
        resize.hide();
        return int(QDialog::Rejected);
    });
    host.modalSteps.push_back([&reopened](QDialog& resize) {
        resize.show();
        reopened = resize.frameGeometry().topLeft();
        resize.hide();
        return int(QDialog::Rejected);
    });
    form().ResizeItem->trigger();
    form().ResizeItem->trigger();
    EXPECT_TRUE(host.modalSteps.empty());
    EXPECT_EQ(reopened, QPoint(60, 70));
}

// Left on a screen that has gone since, or restored from a settings file of another desktop.
TEST_F(ToolWindowsTest, AWindowLeftWhereNoScreenIsComesBackOnTheScreen)
{
    openCrop();
    dragTo(*windows->CropForm, {3000, 2500});
    closeCrop();
    openCrop();
    EXPECT_TRUE(screen().contains(windows->CropForm->frameGeometry())) << windows->CropForm->frameGeometry().top();

    windows->State.Tooltip.Geometry = QRect(4000, -900, 265, 97);
    windows->State.Tooltip.Visible = true;
    windows->HelpForm->applyState();
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen().contains(windows->HelpForm->frameGeometry())) << windows->HelpForm->frameGeometry().top();
}

} // namespace
