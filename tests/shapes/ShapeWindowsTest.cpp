/*
 * Drives the program's real windows through AppWindows, with a ScriptedUiHost in place of user
 * dialogs. Modal windows run the next step queued in modalSteps, colour and file dialogs take the
 * next queued colour or file name, and every message shown is recorded in shown. Each test starts
 * from a new 600 x 400 picture made through the New dialog and marked saved, then works through
 * menu actions, mouse calls on the image and the property window's controls. The tests cover page
 * visibility, single-change Apply, the coordinate grid, the shape list window, the initial
 * properties dialog and the style combo samples.
 */
#include "app/ScriptedUiHost.h"
#include "desktop/AppWindows.h"
#include "effects/TNewForm.h"
#include "main/TMainForm.h"
#include "shapes/ColorSwatch.h"
#include "shapes/ImageMouse.h"
#include "shapes/ShapePropertyPages.h"
#include "shapes/ShapeStyleCombo.h"
#include "shapes/TInitPropForm.h"
#include "shapes/TListForm.h"
#include "shapes/TQShapeList.h"
#include "shapes/TShapePropForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <numbers>

namespace {

// A 600 x 400 picture with the three shape windows of the program.
class ShapeWindowsTest : public ::testing::Test {
protected:
    // The step must be queued before NewItem is triggered, since the New dialog runs modally
    // inside trigger and takes its answer from the queue. Marking the picture saved afterwards
    // lets tests see any later change through IsModify.
    void SetUp() override
    {
        windows = std::make_unique<AppWindows>(host);
        form().resize(1000, 800);
        form().show();
        host.modalSteps.push_back([](QDialog& d) {
            auto& newForm = static_cast<TNewForm&>(d);
            newForm.WidthSpin->setValue(600);
            newForm.HeightSpin->setValue(400);
            return int(QDialog::Accepted);
        });
        form().NewItem->trigger();
        form().document().pictureSaved();
    }

    TMainForm& form() { return *windows->MainForm; }
    Document& doc() { return form().document(); }
    TQShapeList& shapes() { return doc().QShapes; }
    TShapePropForm& prop() { return *windows->ShapePropForm; }
    ShapePropertyPages& pages() { return *prop().PageControl; }
    TListForm& list() { return *windows->ListForm; }

    // Shape names in list order, index 0 first, joined by single spaces, for comparing stacking
    // order.
    QString order() const
    {
        QString result;
        const TQShapeList& s = windows->MainForm->document().QShapes;
        for (int i = 0; i < s.count(); ++i)
            result += s.at(i).QName + ' ';
        return result.trimmed();
    }

    // Entry texts of the list window from top to bottom.
    QStringList entries() const
    {
        QStringList result;
        for (int k = 0; k < windows->ListForm->List->count(); ++k)
            result << windows->ListForm->List->item(k)->text();
        return result;
    }

    // Runs the list window with the step, which sees it filled and open.
    void withList(std::function<void(TListForm&)> step)
    {
        // The list window is modal, so checks must run inside the step; returning Rejected ends
        // the modal run.
        host.modalSteps.push_back([step](QDialog& d) {
            step(static_cast<TListForm&>(d));
            return int(QDialog::Rejected);
        });
        form().ListItem->trigger();
    }

    // Selects exactly the named entries and clears the selection of every other entry.
    void selectEntries(const QStringList& names)
    {
        for (int k = 0; k < list().List->count(); ++k)
            list().List->item(k)->setSelected(names.contains(list().List->item(k)->text()));
    }

    // Declared before windows, so it is destroyed after them, as members are destroyed in reverse
    // order.
    ScriptedUiHost host;
    std::unique_ptr<AppWindows> windows;
};

TEST_F(ShapeWindowsTest, PagesFollowTheSelection)
{
    form().TextItem->trigger();
    EXPECT_TRUE(prop().ApplyButton->isVisibleTo(&prop()));
    pages().setCurrentWidget(pages().TextTab);
    form().FillItem->trigger();
    // Releasing the mouse with the fill tool adds a fill shape and makes it current.
    form().imageMouse().ImageMouseUp(Qt::LeftButton, QPoint(300, 300));
    ASSERT_EQ(shapes().current()->ShapeType(), qsFill);
    EXPECT_FALSE(pages().isTabVisible(pages().indexOf(pages().PenTab)));
    EXPECT_TRUE(pages().isTabVisible(pages().indexOf(pages().BrushTab)));
    // The Text page that was open is hidden for a fill, so the window falls back to the
    // Coordinates page.
    EXPECT_EQ(pages().currentWidget(), pages().CoordinatesTab);

    // Choosing the line tool adds Line1 and makes it current, so the pages switch to pen only.
    form().LineItem->trigger();
    EXPECT_TRUE(pages().isTabVisible(pages().indexOf(pages().PenTab)));
    EXPECT_FALSE(pages().isTabVisible(pages().indexOf(pages().BrushTab)));
    EXPECT_EQ(prop().NameEdit->text(), QStringLiteral("Line1"));

    form().SelectShapeItem->trigger();
    EXPECT_FALSE(prop().PageControl->isVisibleTo(&prop()));
    EXPECT_FALSE(prop().ApplyButton->isVisibleTo(&prop()));
    EXPECT_FALSE(prop().NameEdit->isVisibleTo(&prop()));
}

TEST_F(ShapeWindowsTest, ApplyIsOneChangeAndRefusesBadNames)
{
    // Two rectangles leave Rectangle2 at index 1 current. Both saved marks are reset so that
    // IsModify shows whether the refused apply changed anything.
    form().RectangleItem->trigger();
    form().RectangleItem->trigger();
    doc().pictureSaved();
    doc().shapesSaved();
    prop().NameEdit->setText("RECTANGLE1");
    pages().PenWidthSpin->setValue(12);
    // The clash is reported, the name field goes back to the stored name, and the pen width edit
    // is dropped with it.
    prop().ApplyButton->click();
    EXPECT_EQ(host.shown.last(), QStringLiteral("This shape name already exists!"));
    EXPECT_EQ(prop().NameEdit->text(), QStringLiteral("Rectangle2"));
    EXPECT_NE(shapes().at(1).QPen.Width, 12);
    EXPECT_FALSE(doc().IsModify());

    prop().NameEdit->setText("   ");
    prop().ApplyButton->click();
    EXPECT_EQ(host.shown.last(), QStringLiteral("The name of the shape should not consist of spaces!"));

    // With a good name, one Apply writes name, pen width and angle together and marks both the
    // picture and the shape list as changed.
    prop().NameEdit->setText("Box");
    pages().PenWidthSpin->setValue(12);
    pages().AngleSpin->setValue(90);
    prop().ApplyButton->click();
    EXPECT_EQ(shapes().at(1).QName, QStringLiteral("Box"));
    EXPECT_EQ(shapes().at(1).QPen.Width, 12);
    EXPECT_FLOAT_EQ(shapes().at(1).QAngle, std::numbers::pi_v<float> / 2);
    EXPECT_TRUE(doc().IsModify());
    EXPECT_TRUE(doc().QShapesModify());
}

TEST_F(ShapeWindowsTest, StyleAndColourControls)
{
    form().RectangleItem->trigger();
    pages().PenWidthSpin->setValue(9);
    pages().PenStyleCombo->setCurrentIndex(psDash);
    // Choosing the dashed style resets the width field from 9 to 1.
    pages().PenStyleComboChange();
    EXPECT_EQ(pages().PenWidthSpin->value(), 1);
    // The colour dialog opened by the button takes this queued colour.
    host.colors.push_back(TColor(0x0000FF));
    pages().BrushColorButton->click();
    EXPECT_EQ(pages().BrushColorShape->color(), 0x0000FFu);
    prop().ApplyButton->click();
    EXPECT_EQ(shapes().at(0).QPen.Style, psDash);
    EXPECT_EQ(shapes().at(0).QBrush.Color, 0x0000FFu);
}

TEST_F(ShapeWindowsTest, CoordinateGridEditsTheRightPointAfterRowsAreAdded)
{
    form().PolygonItem->trigger();
    // Two left clicks place the polygon's points and a right click ends it; the resulting point
    // count is read back rather than assumed.
    form().imageMouse().ImageMouseDown(Qt::LeftButton, {}, QPoint(10, 10));
    form().imageMouse().ImageMouseUp(Qt::LeftButton, QPoint(10, 10));
    form().imageMouse().ImageMouseDown(Qt::LeftButton, {}, QPoint(50, 10));
    form().imageMouse().ImageMouseUp(Qt::LeftButton, QPoint(50, 10));
    form().imageMouse().ImageMouseDown(Qt::RightButton, {}, QPoint(50, 50));
    form().imageMouse().ImageMouseUp(Qt::RightButton, QPoint(50, 50));
    ASSERT_EQ(shapes().count(), 1);
    ASSERT_EQ(shapes().at(0).ShapeType(), qsPolygon);
    const TPointArr original = shapes().at(0).QPoints;
    const int before = original.size();
    QTableWidget* grid = pages().CoordGrid;
    ASSERT_EQ(grid->rowCount(), before);
    // With row 0 current, Add inserts the new row at 1 and moves to it.
    grid->setCurrentCell(0, 0);
    pages().AddButton->click();
    ASSERT_EQ(grid->rowCount(), before + 1);
    EXPECT_EQ(grid->currentRow(), 1);
    grid->item(1, 0)->setText("77");
    grid->item(1, 1)->setText("99999999999"); // clamped to the int range
    prop().ApplyButton->click();
    const TPointArr& points = shapes().at(0).QPoints;
    ASSERT_EQ(points.size(), before + 1);
    // The new point sits at index 1 and the old second point moves to index 2, so the edits reach
    // the inserted row and not a neighbour.
    EXPECT_EQ(points[0], original[0]);
    EXPECT_EQ(points[1], QPoint(77, INT_MAX));
    EXPECT_EQ(points[2], original[1]);
}

// What Qt reports while the grid is used as with the mouse and keyboard: nothing.
QStringList warningsSeen;
// Installed as the Qt message handler; it keeps warning, critical and fatal texts and drops debug
// and info.
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warningsSeen << text;
}

TEST_F(ShapeWindowsTest, UsingTheCoordinateGridRaisesNoWarnings)
{
    form().PolygonItem->trigger();
    for (const QPoint p : {QPoint(10, 10), QPoint(50, 10)}) {
        form().imageMouse().ImageMouseDown(Qt::LeftButton, {}, p);
        form().imageMouse().ImageMouseUp(Qt::LeftButton, p);
    }
    form().imageMouse().ImageMouseDown(Qt::RightButton, {}, QPoint(50, 50));
    form().imageMouse().ImageMouseUp(Qt::RightButton, QPoint(50, 50));
    // The window is shown and the Coordinates page made current so that clicks land on visible
    // cells.
    prop().show();
    pages().setCurrentWidget(pages().CoordinatesTab);
    QTableWidget* grid = pages().CoordGrid;
    QWidget* cells = grid->viewport();
    // Centre of a cell in viewport coordinates, where the mouse events are sent.
    const auto cell = [grid](int row, int column) {
        return grid->visualRect(grid->model()->index(row, column)).center();
    };
    // The open cell editor, else the grid itself.
    const auto typing = [grid]() -> QWidget* {
        auto* editor = grid->findChild<QSpinBox*>("CoordSpin");
        return editor && editor->isVisible() ? static_cast<QWidget*>(editor) : grid;
    };
    warningsSeen.clear();
    // The handler is installed only around the interaction and restored before the checks, so
    // output from elsewhere is not collected.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    QTest::mouseClick(cells, Qt::LeftButton, {}, cell(0, 0));
    // Waiting past the double-click interval keeps the two single clicks from being read as one
    // double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(cells, Qt::LeftButton, {}, cell(0, 0));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::keyClicks(typing(), "77");
    QTest::mouseClick(cells, Qt::LeftButton, {}, cell(1, 1));
    QTest::mouseDClick(cells, Qt::LeftButton, {}, cell(1, 1));
    QTest::keyClick(typing(), Qt::Key_Return);
    // The sequence goes on to add a row, move a row up and apply twice with different cells
    // current.
    pages().AddButton->click();
    QTest::mouseClick(cells, Qt::LeftButton, {}, cell(2, 0));
    pages().UpButton->click();
    QTest::mouseClick(cells, Qt::LeftButton, {}, cell(0, 1));
    prop().ApplyButton->click();
    QTest::mouseClick(cells, Qt::LeftButton, {}, cell(0, 0));
    prop().ApplyButton->click();
    // Pending events are processed while the handler is still installed, so warnings they raise
    // are caught.
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warningsSeen.isEmpty()) << warningsSeen.join('\n').toStdString();
    // The 77 typed into the first cell outlasts the row moves and both applies.
    EXPECT_EQ(shapes().at(0).QPoints.first().x(), 77);
}

// The text's second point follows its text: the grid shows it as drawn, so turning the text and
// applying again moves nothing.
TEST_F(ShapeWindowsTest, ARotatedTextStaysWhereItIsAfterApply)
{
    form().TextItem->trigger();
    const auto gridPoint = [this](int row) {
        QTableWidget* grid = pages().CoordGrid;
        return QPoint(grid->item(row, 0)->text().toInt(), grid->item(row, 1)->text().toInt());
    };
    EXPECT_EQ(gridPoint(1), shapes().at(0).QPoints[1]);
    pages().AngleSpin->setValue(30);
    prop().ApplyButton->click();
    // The picture after the first apply is kept to show that the second apply draws the same.
    const QImage turned = doc().composition();
    const TPointArr points = shapes().at(0).QPoints;
    EXPECT_EQ(gridPoint(1), points[1]);
    // Applying again from the grid's own values must leave both the points and the picture
    // unchanged.
    prop().ApplyButton->click();
    EXPECT_EQ(shapes().at(0).QPoints, points);
    EXPECT_EQ(doc().composition(), turned);
}

TEST_F(ShapeWindowsTest, LinePointsCannotBeAddedButSwap)
{
    form().LineItem->trigger();
    const TPointArr points = shapes().at(0).QPoints;
    EXPECT_FALSE(pages().AddButton->isEnabled());
    EXPECT_FALSE(pages().DeleteButton->isEnabled());
    // With row 1 current, Up is the one reorder left to a line and swaps its two points.
    pages().CoordGrid->setCurrentCell(1, 0);
    EXPECT_TRUE(pages().UpButton->isEnabled());
    pages().UpButton->click();
    prop().ApplyButton->click();
    EXPECT_EQ(shapes().at(0).QPoints, (TPointArr{points[1], points[0]}));
}

TEST_F(ShapeWindowsTest, UnloadableTextureChangesNothing)
{
    QTemporaryDir dir;
    // A file holding text instead of image data, so loading it fails.
    const QString broken = dir.filePath("broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    form().RectangleItem->trigger();
    // The browse button's file dialog takes this queued name.
    host.fileNames.push_back(broken);
    pages().TextureBrowseButton->click();
    EXPECT_EQ(host.shown.last(), QStringLiteral("Unable to load image!"));
    EXPECT_FALSE(pages().IsText());
    // The failed load leaves the texture off, so Apply does not turn it on.
    prop().ApplyButton->click();
    EXPECT_FALSE(shapes().at(0).QIsTexture);
}

TEST_F(ShapeWindowsTest, PropertiesMenuItems)
{
    form().RectangleItem->trigger();
    prop().hide();
    // The window is hidden and its menu toggle unchecked by hand, then the actions are updated, so
    // the properties command is offered.
    form().ShapePropItem->setChecked(false);
    form().UpdateActions();
    EXPECT_TRUE(form().ShapePropertiesItem->isEnabled());
    // Opening the window from the command checks the toggle and disables the command; closing it
    // reverses both.
    form().ShapePropertiesItem->trigger();
    EXPECT_TRUE(prop().isVisible());
    EXPECT_TRUE(form().ShapePropItem->isChecked());
    EXPECT_FALSE(form().ShapePropertiesItem->isEnabled());
    prop().close();
    EXPECT_FALSE(form().ShapePropItem->isChecked());
    EXPECT_TRUE(form().ShapePropertiesItem->isEnabled());
    form().RectangleItem->trigger();
    // With the selection tool, the properties command is off while the list and initial properties
    // commands stay on.
    form().SelectShapeItem->trigger();
    EXPECT_FALSE(form().ShapePropertiesItem->isEnabled());
    EXPECT_TRUE(form().ListItem->isEnabled());
    EXPECT_TRUE(form().InitPropItem->isEnabled());
}

TEST_F(ShapeWindowsTest, ListReadsFrontmostFirstAndMovesSelections)
{
    // Names are set by index so positions can be told apart: index 0 is A and index 2 is C.
    for (int i = 0; i < 3; ++i)
        form().RectangleItem->trigger();
    shapes().at(0).QName = "A";
    shapes().at(1).QName = "B";
    shapes().at(2).QName = "C";
    withList([this](TListForm& l) {
        // The list shows the last index, the frontmost shape, at the top.
        EXPECT_EQ(entries(), (QStringList{"C", "B", "A"}));
        selectEntries({"B", "A"});
        EXPECT_TRUE(l.UpButton->isEnabled());
        EXPECT_FALSE(l.DownButton->isEnabled()); // the bottom entry is selected
        // Front moves the selected entries to the top in their shown order and keeps them
        // selected. The entries become B, A, C, which in index order is C A B.
        l.FrontButton->click();
        EXPECT_EQ(order(), QStringLiteral("C A B"));
        EXPECT_EQ(entries(), (QStringList{"B", "A", "C"}));
        EXPECT_TRUE(l.List->item(0)->isSelected());
        EXPECT_TRUE(l.List->item(1)->isSelected());
        EXPECT_FALSE(l.UpButton->isEnabled());
        selectEntries({"C"});
        // Up moves C one place, above B.
        l.UpButton->click();
        EXPECT_EQ(entries(), (QStringList{"B", "C", "A"}));
        // Select makes the selected shape the only focused one and the current one; after the list
        // closes, the property window shows it.
        l.SelectButton->click();
        EXPECT_EQ(shapes().QFocusedCount, 1);
        EXPECT_EQ(shapes().current()->QName, QStringLiteral("C"));
    });
    EXPECT_EQ(prop().NameEdit->text(), QStringLiteral("C"));
}

TEST_F(ShapeWindowsTest, ListClickMarksNothingButOpeningDoes)
{
    form().RectangleItem->trigger();
    doc().pictureSaved();
    doc().shapesSaved();
    // With nothing selected, the Select button is off.
    withList([](TListForm& l) {
        l.List->item(0)->setSelected(false);
        EXPECT_FALSE(l.SelectButton->isEnabled());
    });
    EXPECT_TRUE(doc().IsModify()); // opening the window marks the image
    doc().pictureSaved();
    doc().shapesSaved();
    // Once the window has closed, selecting an entry marks nothing.
    list().List->item(0)->setSelected(true);
    EXPECT_FALSE(doc().IsModify());
}

TEST_F(ShapeWindowsTest, DeletingEveryEntryEmptiesTheShapes)
{
    form().RectangleItem->trigger();
    form().EllipseItem->trigger();
    withList([](TListForm& l) {
        // Deleting every shape leaves the current index at -1. It also disables each action that
        // needs a shape, as well as the Apply button.
        l.List->selectAll();
        l.DeleteButton->click();
        EXPECT_EQ(l.List->count(), 0);
        EXPECT_FALSE(l.DeleteButton->isEnabled());
    });
    EXPECT_TRUE(shapes().isEmpty());
    EXPECT_EQ(shapes().QShapeIndex, -1);
    for (QAction* a : {form().SaveShapesAsItem, form().SelectShapeItem, form().CopyShapeItem, form().DeleteShapeItem,
                       form().CutShapeItem})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(prop().ApplyButton->isVisibleTo(&prop()));
}

TEST_F(ShapeWindowsTest, InitialPropertiesOkAndCancel)
{
    // The defaults kept in the main form's state, which both runs of the dialog edit.
    InitShapeProperties& init = form().state().InitProperties;
    // The cancelled run edits pen, texture, angle and a coordinate, and only the texture deletion
    // must stick.
    host.modalSteps.push_back([](QDialog& d) {
        auto& f = static_cast<TInitPropForm&>(d);
        f.PageControl->PenWidthSpin->setValue(7);
        f.PageControl->TextureDeleteButton->click();
        f.PageControl->AngleSpin->setValue(-90);
        f.PageControl->CoordGrid->item(0, 0)->setText("11");
        return int(QDialog::Rejected);
    });
    init.InitIsTexture = true;
    form().InitPropItem->trigger();
    EXPECT_EQ(init.InitPenWidth, 3);
    EXPECT_FALSE(init.InitIsTexture); // taken over at once

    // The accepted run writes every edit. Unchecking the proportional box sets the image ratio to
    // 1, so the next rectangle starts at the edited x of 11 with the default y of 70.
    host.modalSteps.push_back([](QDialog& d) {
        auto& f = static_cast<TInitPropForm&>(d);
        EXPECT_TRUE(f.PropCheck->isChecked());
        f.PageControl->PenWidthSpin->setValue(7);
        f.PageControl->AngleSpin->setValue(-90);
        f.PageControl->CoordGrid->item(0, 0)->setText("11");
        f.PropCheck->setChecked(false);
        return int(QDialog::Accepted);
    });
    form().InitPropItem->trigger();
    EXPECT_EQ(init.InitPenWidth, 7);
    EXPECT_EQ(init.InitCoordX[0], 11);
    EXPECT_FLOAT_EQ(init.InitAngle, -std::numbers::pi_v<float> / 2);
    EXPECT_FALSE(init.InitProportional);
    EXPECT_EQ(doc().ImageRatio, 1.0f);
    form().RectangleItem->trigger();
    EXPECT_EQ(shapes().current()->QPoints[0], QPoint(11, 70));
    EXPECT_FALSE(shapes().current()->QIsTexture);
}

TEST_F(ShapeWindowsTest, StyleSamplesDifferInIndexOrder)
{
    // For each combo kind, every index must draw a sample unlike all earlier ones, so no two
    // entries look the same.
    for (auto kind :
         {ShapeStyleCombo::Kind::PenStyle, ShapeStyleCombo::Kind::BrushStyle, ShapeStyleCombo::Kind::Balloon}) {
        ShapeStyleCombo combo(kind);
        QList<QImage> samples;
        for (int i = 0; i < combo.count(); ++i) {
            QImage image(80, 20, QImage::Format_RGB32);
            QPainter painter(&image);
            ShapeStyleCombo::drawSample(painter, image.rect(), kind, i);
            painter.end();
            EXPECT_FALSE(samples.contains(image)) << int(kind) << " entry " << i;
            samples << image;
        }
    }
}

} // namespace
