/*
 * Drives the main window with simulated mouse events and menu actions on a 600 x 400 white picture
 * at 100% scale, where a position on the image control is also a picture coordinate. The
 * ScriptedUiHost fills in modal dialogs through queued steps and answers questions. The tests then
 * read the resulting shapes, the tool and drag state of ImageMouse, help texts, spin boxes and
 * command states. Covered are rotating, reshaping, grouping and lasso selection, the drawing
 * tools, the status bar, the shape clipboard, cropping, resizing, and saving a picture with shapes
 * on it.
 */
#include "app/ScriptedUiHost.h"
#include "desktop/AppWindows.h"
#include "effects/TCropForm.h"
#include "effects/TNewForm.h"
#include "effects/TResizeForm.h"
#include "help/THelpForm.h"
#include "image/ImageView.h"
#include "image/source/PictureSource.h"
#include "main/TMainForm.h"
#include "shapes/ImageMouse.h"
#include "shapes/ShapeCommands.h"
#include "shapes/TQShapeList.h"
#include "shapes/TShapePropForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <numbers>

namespace {

// A 600 x 400 white picture at scale 100, so control and image coordinates coincide.
class ShapeMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        windows = std::make_unique<AppWindows>(host);
        form().resize(1000, 800);
        form().show();
        // The New dialog is answered by this step: 600 x 400, accepted.
        host.modalSteps.push_back([](QDialog& d) {
            auto& newForm = static_cast<TNewForm&>(d);
            newForm.WidthSpin->setValue(600);
            newForm.HeightSpin->setValue(400);
            return int(QDialog::Accepted);
        });
        form().NewItem->trigger();
        // The scale is applied through ScaleComboChange, after which the control must have exactly
        // the picture's size.
        form().ScaleCombo->setCurrentText("100");
        form().ScaleComboChange();
        ASSERT_EQ(form().Image->size(), QSize(600, 400));
    }

    TMainForm& form() { return *windows->MainForm; }
    TQShapeList& shapes() { return form().document().QShapes; }
    ImageMouse& mouse() { return form().imageMouse(); }

    void press(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(form().Image, b, m, p);
    }
    void move(QPoint p) { QTest::mouseMove(form().Image, p); }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(form().Image, b, {}, p); }
    // Press, one move and release, so the shape sees a single step of movement.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        press(from, m);
        move(to);
        release(to);
    }
    QStringList names()
    {
        QStringList result;
        for (int i = 0; i < shapes().count(); ++i)
            result << shapes().at(i).QName;
        return result;
    }

    ScriptedUiHost host;
    std::unique_ptr<AppWindows> windows;
};

TEST_F(ShapeMouseTest, RotationHandleTurnsHalfADegreePerPixel)
{
    form().RectangleItem->trigger(); // box (80,70)-(230,220); handle above the top edge's middle
    ASSERT_EQ(shapes().QShapeIndex, 0);
    // (155,45) is the rotation handle: 155 = (80 + 230) / 2, above the top edge.
    press({155, 45});
    ASSERT_EQ(mouse().drag(), MouseDrag::Rotate);
    move({215, 45});
    // 60 pixels to the right turn 60/360 pi radians, half a degree per pixel.
    EXPECT_FLOAT_EQ(shapes().at(0).QAngle, 60.0f / 360.0f * std::numbers::pi_v<float>);
    // The next event measures the same displacement again, now in the shape's turned frame.
    const float first = shapes().at(0).QAngle;
    const QPoint local = shapes().RotateQPoint(0, {215, 45});
    move({215, 45});
    // Horizontal and vertical displacement in the turned frame are added before being scaled by
    // pi/360.
    EXPECT_FLOAT_EQ(shapes().at(0).QAngle,
                    first + float((local.x() - 155) + (local.y() - 45)) / 360.0f * std::numbers::pi_v<float>);
    release({215, 45});
    EXPECT_EQ(mouse().drag(), MouseDrag::None);
    EXPECT_TRUE(form().document().QShapesModify());
}

TEST_F(ShapeMouseTest, DraggingTheThirdHandleOfAnArcMovesOnlyThatPoint)
{
    form().ArcItem->trigger(); // points (80,70) (230,220) (80,140) (250,140)
    // (80,140) is the third point; dragging it to (60,300) moves only that point and stretches the
    // box to its left and bottom.
    drag({80, 140}, {60, 300});
    const TQShape& arc = shapes().at(0);
    EXPECT_EQ(arc.QPoints, (QList<QPoint>{{80, 70}, {230, 220}, {60, 300}, {250, 140}}));
    EXPECT_EQ(arc.QRect.Left, 60);
    EXPECT_EQ(arc.QRect.Bottom, 300);
    EXPECT_TRUE(form().document().IsModify());
}

TEST_F(ShapeMouseTest, CtrlClickBuildsAGroupThatMovesTogether)
{
    form().RectangleItem->trigger();
    shapes().at(0).Move(300, 0); // Rectangle1 at (380,70)-(530,220)
    form().LineItem->trigger();  // Line1 at (80,70)-(230,220), selected
    // (305,145) lies between the two shapes.
    press({305, 145}, Qt::ControlModifier);
    release({305, 145});
    EXPECT_EQ(shapes().QFocusedCount, 1) << "Ctrl+press on empty image adds nothing";
    press({450, 145}, Qt::ControlModifier);
    release({450, 145});
    ASSERT_EQ(shapes().QFocusedCount, 2);
    // Dragging one member moves the whole group: both boxes shift 10 to the right.
    drag({450, 145}, {460, 155});
    EXPECT_EQ(shapes().at(0).QRect.Left, 390);
    EXPECT_EQ(shapes().at(1).QRect.Left, 90);
    // Ctrl+press on one of the two deselects it.
    press({460, 155}, Qt::ControlModifier);
    release({460, 155});
    EXPECT_FALSE(shapes().at(0).QFocused);
}

TEST_F(ShapeMouseTest, LassoSelectsShapesWhoseCentreIsInside)
{
    form().RectangleItem->trigger(); // centre (155,145)
    form().EllipseItem->trigger();
    shapes().at(1).Move(300, 100); // centre (455,245)
    // The lasso covers both centres, so both shapes are selected and no single shape is current.
    drag({10, 10}, {590, 390});
    EXPECT_EQ(shapes().QFocusedCount, 2);
    EXPECT_EQ(shapes().QShapeIndex, -1);
    // Only (155,145) lies inside the second lasso, so the rectangle alone is selected and becomes
    // current.
    drag({10, 10}, {300, 300});
    EXPECT_EQ(shapes().QFocusedCount, 1);
    EXPECT_EQ(shapes().QShapeIndex, 0);
    EXPECT_EQ(mouse().drag(), MouseDrag::None);
}

TEST_F(ShapeMouseTest, RightPressWithThePencilArmedDrawsAStroke)
{
    form().PencilItem->trigger();
    EXPECT_TRUE(windows->HelpForm->isVisible());
    press({20, 20}, Qt::NoModifier, Qt::RightButton);
    move({40, 30});
    move({60, 50});
    // Each pointer position becomes a point; finishing disarms the tool and hides the help.
    release({60, 50}, Qt::RightButton);
    ASSERT_EQ(shapes().count(), 1);
    EXPECT_EQ(shapes().at(0).QName, "Pencil1");
    EXPECT_EQ(shapes().at(0).QPoints, (QList<QPoint>{{20, 20}, {40, 30}, {60, 50}}));
    EXPECT_TRUE(shapes().at(0).QFocused);
    EXPECT_EQ(mouse().tool(), MouseTool::None);
    EXPECT_FALSE(windows->HelpForm->isVisible());
}

TEST_F(ShapeMouseTest, BezierCollectsPointsWithItsHints)
{
    form().BezierItem->trigger();
    const QString p = "Left click on the image to create the ";
    EXPECT_EQ(windows->HelpForm->text(), p + "start point of the Bezier curve");
    const QStringList hints = {
        p + "first control point of the Bezier curve.",
        p + "second control point of the Bezier curve.",
        p + "end point of the Bezier curve.",
        p + "first control point of the Bezier curve, or right-click on the image to finish creating Bezier curves.",
        p + "second control point of the Bezier curve.",
        p + "end point of the Bezier curve.",
    };
    // From the fourth point on, a curve is complete, so that hint also offers right-click to
    // finish.
    for (int i = 0; i < 6; ++i) {
        press({50 + 20 * i, 100});
        release({50 + 20 * i, 100});
        EXPECT_EQ(windows->HelpForm->text(), hints[i]) << i;
    }
    // Right-click ends the tool, and the six points form one shape.
    press({300, 300}, Qt::NoModifier, Qt::RightButton);
    release({300, 300}, Qt::RightButton);
    ASSERT_EQ(shapes().count(), 1);
    EXPECT_EQ(shapes().at(0).QPoints.size(), 6);
    EXPECT_TRUE(shapes().at(0).QFocused);
    EXPECT_EQ(mouse().tool(), MouseTool::None);
    EXPECT_FALSE(windows->HelpForm->isVisible());
}

TEST_F(ShapeMouseTest, ChoosingAToolEndsTheOtherOnes)
{
    form().PolygonItem->trigger();
    for (QPoint pt : {QPoint(10, 10), QPoint(100, 10), QPoint(50, 80)}) {
        press(pt);
        release(pt);
    }
    // Choosing Fill ends the polygon with the three points it has.
    form().FillItem->trigger();
    EXPECT_EQ(mouse().tool(), MouseTool::Fill);
    EXPECT_TRUE(shapes().at(0).QFocused == false) << "Fill unselects the finished polygon";
    press({300, 300});
    release({300, 300});
    EXPECT_EQ(names(), (QStringList{"Polygon1", "Fill1"}));
    EXPECT_EQ(shapes().at(0).QPoints.size(), 3);
}

TEST_F(ShapeMouseTest, StatusShowsThePointerOnTheImageOnly)
{
    // (600,400) is still shown, while (601,400) is off the image and clears the text.
    const std::pair<QPoint, QString> cases[] = {
        {{0, 0}, "X: 0; Y: 0;"}, {{600, 400}, "X: 600; Y: 400;"}, {{601, 400}, ""}, {{12, 34}, "X: 12; Y: 34;"}};
    for (const auto& [pt, text] : cases) {
        form().imageMouse().ImageMouseMove(Qt::NoButton, pt);
        EXPECT_EQ(form().StatusPanels[1]->text(), text);
    }
}

TEST_F(ShapeMouseTest, PastingTwiceNamesFreshCopiesOverTheOriginal)
{
    form().RectangleItem->trigger();
    form().CopyShapeItem->trigger();
    // Each paste adds a copy with the next free number at the original's points; only the last
    // copy ends up selected and current.
    form().PasteShapeItem->trigger();
    form().PasteShapeItem->trigger();
    EXPECT_EQ(names(), (QStringList{"Rectangle1", "Rectangle2", "Rectangle3"}));
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(shapes().at(i).QPoints, shapes().at(0).QPoints);
    EXPECT_EQ(shapes().QFocusedCount, 1);
    EXPECT_EQ(shapes().QShapeIndex, 2);
}

TEST_F(ShapeMouseTest, CutTwoOfThreeKeepsTheBottomOne)
{
    form().RectangleItem->trigger();
    form().LineItem->trigger();
    form().EllipseItem->trigger();
    // Marking the line selected next to the ellipse, which drawing left selected, lets the cut
    // take both.
    shapes().at(1).QFocused = true;
    form().CutShapeItem->trigger();
    EXPECT_EQ(names(), QStringList{"Rectangle1"});
    EXPECT_EQ(shapes().QShapeIndex, -1);
    EXPECT_TRUE(form().PasteShapeItem->isEnabled());
    // Nothing is left selected, so Copy is off while the clipboard keeps Paste on.
    EXPECT_FALSE(form().CopyShapeItem->isEnabled());
}

TEST_F(ShapeMouseTest, ClipboardSurvivesAnotherPicture)
{
    form().TextItem->trigger();
    form().CopyShapeItem->trigger();
    host.answers.push_back(UiHost::Answer::No); // "Save image to file?"
    host.answers.push_back(UiHost::Answer::No); // "Save shapes to file?"
    // The New dialog is accepted with its values.
    host.modalSteps.push_back([](QDialog&) { return int(QDialog::Accepted); });
    form().NewItem->trigger();
    ASSERT_EQ(shapes().count(), 0);
    form().PasteShapeItem->trigger();
    EXPECT_EQ(names(), QStringList{"Text1"});
}

TEST_F(ShapeMouseTest, EditCommandsAreEnabledWithoutTheMenuShown)
{
    // Shortcuts fire without the Edit menu opening, and a disabled action ignores them.
    form().RectangleItem->trigger();
    form().LineItem->trigger();
    // A click on empty image at (590,390) clears the selection.
    press({590, 390});
    release({590, 390});
    ASSERT_FALSE(form().CopyShapeItem->isEnabled());
    form().SelectShapeItem->trigger();
    EXPECT_TRUE(form().CopyShapeItem->isEnabled());
    form().CopyShapeItem->trigger();
    ASSERT_TRUE(form().PasteShapeItem->isEnabled());

    host.answers.push_back(UiHost::Answer::No); // "Save image to file?"
    host.answers.push_back(UiHost::Answer::No); // "Save shapes to file?"
    host.modalSteps.push_back([](QDialog&) { return int(QDialog::Accepted); });
    form().NewItem->trigger();
    EXPECT_FALSE(form().CopyShapeItem->isEnabled());
    EXPECT_FALSE(form().CutShapeItem->isEnabled());
    // These disabled commands do nothing, so the paste that follows still brings the two copied
    // shapes.
    form().CopyShapeItem->trigger();
    form().CutShapeItem->trigger();
    form().PasteShapeItem->trigger();
    EXPECT_EQ(names(), (QStringList{"Rectangle1", "Line1"})) << "the clipboard survived";
}

TEST_F(ShapeMouseTest, CommandsThatChangeTheCurrentShapeEndThePolygonTool)
{
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"paste", [this] { form().PasteShapeItem->trigger(); }},
        {"select all", [this] { form().SelectShapeItem->trigger(); }},
        {"new shape", [this] { form().TextItem->trigger(); }},
    };
    for (const auto& [name, command] : commands) {
        // Each command starts from an empty list holding one copied rectangle, with the polygon
        // tool armed.
        while (shapes().count() > 0)
            shapes().removeAt(0);
        form().RectangleItem->trigger();
        form().CopyShapeItem->trigger();
        const QList<QPoint> rectangle = shapes().at(0).QPoints;
        form().PolygonItem->trigger();
        command();
        // A click after the command must create no polygon and add no point to the rectangle.
        press({300, 300});
        release({300, 300});
        EXPECT_EQ(mouse().tool(), MouseTool::None) << name;
        for (int i = 0; i < shapes().count(); ++i)
            EXPECT_NE(shapes().at(i).ShapeType(), qsPolygon) << name;
        EXPECT_EQ(shapes().at(0).QPoints, rectangle) << name << ": no point went to the rectangle";
    }
}

TEST_F(ShapeMouseTest, CropFrameDraggedPastItsCornerThenCropped)
{
    TCropForm& crop = *windows->CropForm;
    form().CropItem->trigger();
    ASSERT_TRUE(form().document().IsCrop);
    EXPECT_EQ(crop.LeftSpin->value(), 75);
    EXPECT_EQ(crop.BottomSpin->value(), 225);
    EXPECT_FALSE(form().SaveAsItem->isEnabled()) << "image commands wait for the frame";
    EXPECT_FALSE(form().CropItem->isEnabled());
    // Dragging the corner (230,220) past the opposite corner to (30,20) flips the frame. The spins
    // show it normalised, and cropping gives 85 - 25 by 75 - 15, which is 60 x 60.
    drag({230, 220}, {30, 20});
    EXPECT_EQ(crop.LeftSpin->value(), 25);
    EXPECT_EQ(crop.TopSpin->value(), 15);
    EXPECT_EQ(crop.RightSpin->value(), 85);
    EXPECT_EQ(crop.BottomSpin->value(), 75);
    crop.CropButton->click();
    EXPECT_FALSE(form().document().IsCrop);
    EXPECT_EQ(form().document().ShapeBuffer.size(), QSize(60, 60));
    EXPECT_TRUE(form().document().IsModify());
    EXPECT_TRUE(form().SaveAsItem->isEnabled());

    form().RedEyesItem->trigger();
    // Close after another image command leaves the picture as cropped.
    crop.CloseButton->click();
    EXPECT_EQ(form().document().ShapeBuffer.size(), QSize(60, 60)) << "Close changes nothing";
    EXPECT_TRUE(form().CropItem->isEnabled());
}

TEST_F(ShapeMouseTest, ResizeKeepsProportionsAndScalesTheShapes)
{
    form().LineItem->trigger();
    shapes().at(0).QPoints = {{101, 51}, {200, 100}};
    host.modalSteps.push_back([](QDialog& d) {
        auto& resize = static_cast<TResizeForm&>(d);
        EXPECT_EQ(resize.WidthSpin->value(), 600);
        // Halving the width halves the height to keep the proportions: 300 x 200.
        resize.WidthSpin->setValue(300);
        EXPECT_EQ(resize.HeightSpin->value(), 200);
        return int(QDialog::Accepted);
    });
    form().ResizeItem->trigger();
    EXPECT_EQ(form().document().ShapeBuffer.size(), QSize(300, 200));
    // Shape points are scaled by the same factor of 0.5.
    EXPECT_EQ(shapes().at(0).QPoints[0], QPoint(50, 26));
    // Rejecting the dialog leaves the size as it was.
    host.modalSteps.push_back([](QDialog&) { return int(QDialog::Rejected); });
    form().ResizeItem->trigger();
    EXPECT_EQ(form().document().ShapeBuffer.size(), QSize(300, 200));
}

TEST_F(ShapeMouseTest, DeleteWithNothingSelectedChangesNothing)
{
    form().RectangleItem->trigger();
    // With nothing selected and both marks saved, Delete must neither remove a shape nor set a
    // mark.
    shapes().UnfocusQShapes();
    form().document().pictureSaved();
    form().document().shapesSaved();
    form().DeleteShapeItem->trigger();
    EXPECT_EQ(shapes().count(), 1);
    EXPECT_FALSE(form().document().IsModify());
    EXPECT_FALSE(form().document().QShapesModify());
}

TEST_F(ShapeMouseTest, PopupOffersThePasteOnlyWithAClipboard)
{
    form().RectangleItem->trigger();
    EXPECT_TRUE(form().ShapeCopyItem->isEnabled());
    EXPECT_FALSE(form().ShapePasteItem->isEnabled());
    // One shape selected: "Properties..." is offered while the properties window is hidden.
    EXPECT_EQ(form().ShapePropertiesItem->isEnabled(), !windows->ShapePropForm->isVisible());
}

TEST_F(ShapeMouseTest, UnreadablePictureLeavesNoShape)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    host.fileNames.push_back(broken);
    form().PictureItem->trigger();
    // Nothing is added and no shape is current.
    EXPECT_EQ(host.shown, QStringList{"Unable to load image!"});
    EXPECT_EQ(shapes().count(), 0);
    EXPECT_EQ(shapes().QShapeIndex, -1);
}

TEST_F(ShapeMouseTest, SavedPictureHoldsTheShapesWithoutDecorations)
{
    QTemporaryDir dir;
    form().RectangleItem->trigger(); // selected: frame, handles and label are on screen
    // (75,70) is 5 pixels left of the box corner, where a handle is drawn on screen.
    const QRgb onScreenHandle = form().document().composition().pixel(80 - 5, 70);
    // Filter index 3 gives the file the .png extension that the load below uses.
    host.saveFilterIndexes.push_back(3);
    host.fileNames.push_back(dir.filePath("shapes"));
    form().SaveAsItem->trigger();
    // Saving runs as a job; waiting makes sure the file is complete before it is read.
    form().jobs().waitForDone();
    QImage saved;
    ASSERT_TRUE(LoadBitmap(dir.filePath("shapes.png"), saved));
    EXPECT_EQ(saved.pixel(80, 145), 0xFF000000u) << "the outline is burnt in";
    EXPECT_EQ(saved.pixel(155, 145), 0xFFFFFFFFu) << "white brush inside";
    EXPECT_EQ(saved.pixel(80 - 5, 70), 0xFFFFFFFFu) << "no handle";
    EXPECT_NE(onScreenHandle, 0xFFFFFFFFu);
    EXPECT_EQ(saved.pixel(1, 1), 0xFFFFFFFFu) << "no border";
    EXPECT_TRUE(shapes().at(0).QFocused) << "the selection is back after saving";
}

} // namespace
