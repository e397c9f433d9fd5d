/*
 * Drives the effect windows through a FakeCommandSet. Each test queues a step on ScriptedUiHost
 * that works the dialog while it is open, triggers the menu action, and then checks the raster,
 * the modified flag, the on-screen preview and undo. Steps must be queued before the trigger,
 * because the dialog consumes them. The fixture starts from a saved 40 x 30 gradient and keeps a
 * copy in original.
 */
#include "app/ScriptedUiHost.h"
#include "desktop/AppWindows.h"
#include "effects/EffectDispatch.h"
#include "effects/EffectWorkspace.h"
#include "effects/ResizeOperations.h"
#include "effects/TColorForm.h"
#include "effects/TContrastForm.h"
#include "effects/TResizeForm.h"
#include "image/ImageCommands.h"
#include "main/TMainForm.h"
#include "support/FakeCommandSet.h"
#include "support/QStringPrinter.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTransform>

#include <gtest/gtest.h>

namespace {

QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) * 5 % 256));
    return image;
}

// The effect commands on a fake main window holding a 40 x 30 gradient, saved.
class EffectWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Marking the picture saved makes IsModify report only what the test itself does.
        commands.doc().replacePicture({gradient(40, 30), {}, {}, qitCopy, true});
        commands.saved();
        original = raster().copy();
    }

    Document& doc() { return commands.doc(); }
    const QImage& raster() { return commands.doc().ShapeBuffer; }
    // The picture as the screen shows it at its own size.
    QImage shown()
    {
        QImage view(raster().size(), QImage::Format_RGB32);
        // An identity transform draws the composed view at the picture's own size, so a preview
        // shows here while the raster is unchanged.
        commands.doc().composeView(view, QTransform(), view.rect());
        return view;
    }
    const EffectCommands::Actions& items() { return commands.effectItems; }
    void withContrastForm(std::function<void(TContrastForm&)> step)
    {
        // The step casts the dialog to TContrastForm, runs, and reports Accepted as the dialog's
        // result.
        host.modalSteps.push_back([step](QDialog& d) {
            step(static_cast<TContrastForm&>(d));
            return int(QDialog::Accepted);
        });
    }

    FakeCommandSet commands;
    ScriptedUiHost& host = commands.fake.dialogs;
    QImage original;
};

TEST_F(EffectWindowsTest, OpeningAndClosingChangesNothing)
{
    withContrastForm([](TContrastForm&) {});
    items().BlurItem->trigger();
    EXPECT_EQ(raster(), original);
    EXPECT_FALSE(doc().IsModify());
}

TEST_F(EffectWindowsTest, AwayAndBackToZeroRestoresButMarksModified)
{
    // Moving to 80 and back to 0 leaves the raster equal to the original, but the document is
    // still marked modified.
    withContrastForm([](TContrastForm& f) {
        f.ContrastBar->setValue(80);
        f.ContrastBarChange();
        f.ContrastBar->setValue(0);
        f.ContrastBarChange();
    });
    items().BrightnessItem->trigger();
    EXPECT_EQ(raster(), original);
    EXPECT_TRUE(doc().IsModify());
}

TEST_F(EffectWindowsTest, ResetAtZeroDoesNothing)
{
    withContrastForm([](TContrastForm& f) { f.ResetButtonClick(); });
    items().ContrastItem->trigger();
    EXPECT_FALSE(doc().IsModify());
}

TEST_F(EffectWindowsTest, EachCommandSetsItsRangeWithoutPreviewing)
{
    // Brightness is left at 255 first. Blur must then open at 0 with its own 0 to 20 range and
    // change nothing.
    withContrastForm([](TContrastForm& f) {
        f.ContrastBar->setValue(255);
        f.ContrastBarChange();
    });
    items().BrightnessItem->trigger();
    commands.saved();
    withContrastForm([](TContrastForm& f) {
        EXPECT_EQ(f.windowTitle(), "Blur");
        EXPECT_EQ(f.ContrastBar->minimum(), 0);
        EXPECT_EQ(f.ContrastBar->maximum(), 20);
        EXPECT_EQ(f.ContrastBar->value(), 0);
        EXPECT_EQ(f.Operation, qoBlur);
    });
    items().BlurItem->trigger();
    EXPECT_FALSE(doc().IsModify());
}

// Each slider shows its value, and the keys reach any value: one with the arrows, a tenth of
// the range with Page Up and Page Down (at least one, on the shortest ranges).
TEST_F(EffectWindowsTest, SlidersShowTheirValueAndStepFinelyByKeys)
{
    const struct {
        QAction* item;
        int pageStep;
    } cases[] = {
        {items().ContrastItem, 20}, {items().BlurItem, 2}, {items().SplitLightItem, 1}, {items().ColorNoiseItem, 30}};
    for (const auto& c : cases) {
        withContrastForm([&c](TContrastForm& f) {
            SCOPED_TRACE(f.windowTitle().toStdString());
            EXPECT_EQ(f.ContrastValue->text(), "0");
            QTest::keyClick(f.ContrastBar, Qt::Key_Right);
            EXPECT_EQ(f.ContrastBar->value(), 1);
            QTest::keyClick(f.ContrastBar, Qt::Key_PageUp);
            EXPECT_EQ(f.ContrastBar->value(), 1 + c.pageStep);
            EXPECT_EQ(f.ContrastValue->text(), QString::number(1 + c.pageStep));
        });
        c.item->trigger();
    }
    // The colour sliders start at 0 and can go negative. One Left gives -1, and one Page Down
    // gives -51.
    host.modalSteps.push_back([](QDialog& d) {
        auto& f = static_cast<TColorForm&>(d);
        QTest::keyClick(f.GreenBar, Qt::Key_Left);
        QTest::keyClick(f.BlueBar, Qt::Key_PageDown);
        EXPECT_EQ(f.RedValue->text(), "0");
        EXPECT_EQ(f.GreenValue->text(), "-1");
        EXPECT_EQ(f.BlueValue->text(), "-51");
        return int(QDialog::Accepted);
    });
    items().ColorItem->trigger();
    // An empty queue proves that every dialog opened and ran its step.
    EXPECT_TRUE(host.modalSteps.empty());
}

TEST_F(EffectWindowsTest, CoalescedDragEndsAtTheFinalPosition)
{
    withContrastForm([](TContrastForm& f) {
        // The value is set several times without calling ContrastBarChange, and processEvents lets
        // the pending preview run. The result must equal a single application at 12, the last
        // value.
        for (int v : {3, 9, 17, 25, 12})
            f.ContrastBar->setValue(v);
        QCoreApplication::processEvents();
    });
    items().MosaicItem->trigger();
    QImage expected = original.copy();
    EffectWorkspace workspace;
    ApplyOperation(qoMosaic, expected, 12, workspace);
    EXPECT_EQ(raster(), expected);
}

TEST_F(EffectWindowsTest, ClosingRightAfterAMoveKeepsThatMove)
{
    withContrastForm([](TContrastForm& f) {
        f.ContrastBar->setValue(40); // preview still pending when the window closes
        f.CloseButtonClick();
    });
    items().PosterizeItem->trigger();
    QImage expected = original.copy();
    EffectWorkspace workspace;
    ApplyOperation(qoPosterize, expected, 40, workspace);
    EXPECT_EQ(raster(), expected);
}

TEST_F(EffectWindowsTest, ColorMarksModifiedEvenWithoutMoves)
{
    // The colour window marks the document modified even when accepted with no slider moved.
    host.modalSteps.push_back([](QDialog&) { return int(QDialog::Accepted); });
    items().ColorItem->trigger();
    EXPECT_EQ(raster(), original);
    EXPECT_TRUE(doc().IsModify());
}

// The balance is shown over the picture on screen; the raster takes it at Close.
TEST_F(EffectWindowsTest, ColorPreviewsOnScreenAndResetReturnsToTheOpeningPicture)
{
    // During the preview the raster stays unchanged while the screen differs from the composition,
    // and Reset brings the screen back to the composition.
    host.modalSteps.push_back([this](QDialog& d) {
        auto& f = static_cast<TColorForm&>(d);
        f.RedBar->setValue(100);
        f.BlueBar->setValue(-60);
        f.RedBarChange();
        EXPECT_EQ(raster(), original);
        EXPECT_NE(shown(), doc().composition());
        f.ResetButtonClick();
        EXPECT_EQ(shown(), doc().composition());
        return int(QDialog::Accepted);
    });
    items().ColorItem->trigger();
    EXPECT_EQ(raster(), original);
    EXPECT_FALSE(doc().previewing());
}

TEST_F(EffectWindowsTest, AnEffectOfEachPixelAloneIsPreviewedOnScreenAndAppliedAtClose)
{
    withContrastForm([this](TContrastForm& f) {
        f.ContrastBar->setValue(60);
        f.ContrastBarChange();
        EXPECT_EQ(raster(), original) << "the raster waits for Close";
        EXPECT_TRUE(doc().previewing());
        QImage expected = doc().composition();
        EffectWorkspace workspace;
        ApplyOperation(qoContrast, expected, 60, workspace);
        // Only the centre pixel is compared between the screen and the expected contrast.
        EXPECT_EQ(shown().pixel(20, 15), expected.pixel(20, 15));
    });
    items().ContrastItem->trigger();
    QImage expected = original.copy();
    EffectWorkspace workspace;
    ApplyOperation(qoContrast, expected, 60, workspace);
    EXPECT_EQ(raster(), expected);
    EXPECT_FALSE(doc().previewing());
    EXPECT_TRUE(doc().IsModify());
    // One undo restores the original, so the whole session is a single undo step.
    commands.fake.undo.undo();
    EXPECT_EQ(raster(), original);
}

TEST_F(EffectWindowsTest, PlainEffectsApplyAtOnce)
{
    items().InvertItem->trigger();
    // Inverting flips the low 24 bits and keeps alpha.
    EXPECT_EQ(raster().pixel(3, 4), original.pixel(3, 4) ^ 0x00FFFFFFu);
    EXPECT_TRUE(doc().IsModify());
}

TEST(EffectsEnable, FollowsImageAndImageArea)
{
    ScriptedUiHost host;
    AppWindows windows(host);
    TMainForm& form = *windows.MainForm;
    // The effect items stay disabled until an image exists. Unchecking the image item disables
    // them again, along with the shape items.
    EXPECT_FALSE(form.BlurItem->isEnabled()) << "no image yet";
    EXPECT_FALSE(form.TwistItem->isEnabled());
    form.document().ImageType = qitCopy;
    form.imageCommands().PasteImage(gradient(4, 4));
    EXPECT_TRUE(form.BlurItem->isEnabled());
    EXPECT_TRUE(form.TwistItem->isEnabled());
    form.ImageItem->setChecked(false);
    form.ImageItemClick();
    EXPECT_FALSE(form.BlurItem->isEnabled());
    EXPECT_FALSE(form.RectangleItem->isEnabled());
}

// Typing digit by digit: each keystroke recomputes only the other field.
TEST_F(EffectWindowsTest, ProportionalResizeKeepsTheTypedValue)
{
    struct Case {
        bool width;
        QSize expected;
    };
    // The other side is derived from the 40 x 30 picture through proportionalSide.
    const Case cases[] = {
        {true, QSize(2000, proportionalSide(2000, 40, 30))},
        {false, QSize(proportionalSide(2000, 30, 40), 2000)},
    };
    for (const Case& c : cases) {
        QSize shown;
        host.modalSteps.push_back([&shown, typed = c.width](QDialog& d) {
            auto& resize = static_cast<TResizeForm&>(d);
            QSpinBox* spin = typed ? resize.WidthSpin : resize.HeightSpin;
            spin->selectAll();
            // keyClicks types 2, 20, 200 and then 2000. The typed field must end at 2000 rather
            // than being rewritten from the other field, and Rejected leaves the picture alone.
            QTest::keyClicks(spin, "2000");
            shown = QSize(resize.WidthSpin->value(), resize.HeightSpin->value());
            return int(QDialog::Rejected);
        });
        commands.photoItems.ResizeItem->trigger();
        EXPECT_EQ(shown, c.expected) << (c.width ? "width" : "height");
    }
}

} // namespace
