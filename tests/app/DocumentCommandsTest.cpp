/*
 * Runs document commands on a fake command set and checks what each reports as changed and how it
 * leaves the modified marks, the picture size and the colour profile. Every case builds a fresh
 * Commands, whose 40 x 30 gradient is opened from a file with a profile and whose opening reports
 * are already taken, so only the command's own reports are compared. The second test shows that
 * dragging a shape handle marks the shapes at once but the picture only on release, and that one
 * undo reaches the saved state.
 */
#include "support/FakeCommandSet.h"

#include <QAction>
#include <QSpinBox>
#include <QTemporaryDir>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace {

// A fixed profile payload; the metadata check compares against it byte for byte to tell a kept
// profile from a dropped one.
const QByteArray kProfile("a colour profile");

// The commands on a fake main window that holds a 40 x 30 picture opened from a file with a
// colour profile: nothing unsaved.
struct Commands : FakeCommandSet {
    Commands()
    {
        QImage raster(40, 30, QImage::Format_RGB32);
        for (int y = 0; y < raster.height(); ++y)
            for (int x = 0; x < raster.width(); ++x)
                raster.setPixel(x, y, qRgb(x * 6, y * 8, 90));
        // The picture comes in with a file name in the temporary folder and the profile, so Save
        // has a place to write and commands that replace the picture can be seen dropping the
        // metadata.
        doc().replacePicture({raster, ImageMetadata().withIccProfile(kProfile), dir.filePath("a.jpg"), qitFile, false});
        fake.takeReports();
    }

    QAction& invertItem() { return *effectItems.InvertItem; }

    QTemporaryDir dir;
};

using Change = DocumentChange;

// size defaults to the unchanged 40 x 30 and keepsMetadata to true; only the cases that resize,
// crop or replace the picture set them.
struct Case {
    const char* name;
    std::function<void(Commands&)> command;
    DocumentChanges reported;
    bool isModify;
    bool shapesModify;
    QSize size{40, 30};
    bool keepsMetadata = true;
};

} // namespace

TEST(DocumentCommands, EachCommandReportsItsChangeAndTheModifiedMarks)
{
    const Case cases[] = {
        {"Invert", [](Commands& t) { t.invertItem().trigger(); }, Change::Raster, true, false},
        {"Resize",
         [](Commands& t) {
             // The resize dialog runs modally, so its answer is scripted: the step sets 20 x 15
             // and accepts.
             t.fake.dialogs.modalSteps.push_back([](QDialog& d) {
                 auto& form = static_cast<TResizeForm&>(d);
                 form.WidthSpin->setValue(20);
                 form.HeightSpin->setValue(15);
                 return int(QDialog::Accepted);
             });
             t.photo.ResizeItemClick();
         },
         Change::Resized,
         true,
         false,
         {20, 15}},
        {"Crop",
         [](Commands& t) {
             t.photo.CropItemClick();
             // The crop spins are set to keep the 16 x 12 area from the top-left corner before
             // Crop is pressed.
             for (auto [spin, value] : {std::pair{t.cropForm.LeftSpin, 0},
                                        {t.cropForm.TopSpin, 0},
                                        {t.cropForm.RightSpin, 16},
                                        {t.cropForm.BottomSpin, 12}})
                 spin->setValue(value);
             t.cropForm.CropButtonClick();
         },
         Change::Selection | Change::Cropped,
         true,
         false,
         {16, 12}},
        {"Crop window closed without a crop",
         [](Commands& t) {
             // Closing the crop window without cropping reports only a selection change and leaves
             // nothing modified.
             t.photo.CropItemClick();
             t.cropForm.CloseButtonClick();
         },
         Change::Selection, false, false},
        {"Line", [](Commands& t) { t.shapes.LineItemClick(); }, Change::Shapes, true, true},
        {"Select all shapes",
         [](Commands& t) {
             t.shapes.LineItemClick();
             // saved() clears the marks left by the line, so the next step is judged alone.
             t.saved();
             t.shapes.SelectShapeItemClick();
         },
         Change::Selection, false, false},
        {"Copy shapes changes only what Paste may do",
         [](Commands& t) {
             t.shapes.LineItemClick();
             t.saved();
             t.shapes.CopyShapeItemClick();
         },
         {},
         false,
         false},
        {"Delete shapes",
         [](Commands& t) {
             t.shapes.LineItemClick();
             t.saved();
             t.shapes.SelectShapeItemClick();
             t.shapes.DeleteShapeItemClick();
         },
         Change::Selection | Change::Shapes, true, true},
        {"Save Shapes As",
         [](Commands& t) {
             t.shapes.LineItemClick();
             t.fake.dialogs.fileNames.push_back(t.dir.filePath("a.shp"));
             t.shapeFiles.SaveShapesAsItemClick();
         },
         Change::Shapes | Change::File, true, false},
        {"New Image",
         [](Commands& t) { t.images.NewImage(8, 6, clWhite); },
         Change::PictureReplaced,
         true,
         false,
         {8, 6},
         false},
        {"Paste Image",
         [](Commands& t) { t.images.PasteImage(QImage(5, 4, QImage::Format_ARGB32)); },
         Change::PictureReplaced,
         true,
         false,
         {5, 4},
         false},
        {"Save after an effect",
         [](Commands& t) {
             // A successful SaveImage adds a File report and clears the mark the effect set.
             t.invertItem().trigger();
             EXPECT_TRUE(t.images.SaveImage());
         },
         Change::Raster | Change::File, false, false},
        {"Undo of an effect reaches the opened state",
         [](Commands& t) {
             // Undo back to the opened state reports Restored with raster and shapes and clears
             // both marks.
             t.invertItem().trigger();
             t.fake.history().undo();
         },
         Change::Raster | Change::Shapes | Change::Restored, false, false},
    };
    for (const Case& c : cases) {
        Commands t;
        c.command(t);
        EXPECT_EQ(t.fake.takeReports(), c.reported) << c.name;
        EXPECT_EQ(t.doc().IsModify(), c.isModify) << c.name;
        EXPECT_EQ(t.doc().QShapesModify(), c.shapesModify) << c.name;
        EXPECT_EQ(t.doc().imageSize(), c.size) << c.name;
        EXPECT_EQ(t.doc().Metadata.iccProfile(), c.keepsMetadata ? kProfile : QByteArray()) << c.name;
    }
}

TEST(DocumentCommands, ADraggedShapeMarksThePictureOnlyWhenReleased)
{
    Commands t;
    t.shapes.LineItemClick();
    t.saved();
    // The line's first point serves as the handle to grab.
    const QPoint handle = t.doc().QShapes.at(0).QPoints.at(0);
    t.mouse.ImageMouseDown(Qt::LeftButton, Qt::NoModifier, handle);
    // While the button is still down only the shapes mark is set; the picture mark waits for
    // ImageMouseUp.
    t.mouse.ImageMouseMove(Qt::LeftButton, handle + QPoint(5, 3));
    EXPECT_EQ(t.fake.takeReports(), DocumentChanges(Change::Shapes));
    EXPECT_EQ(t.doc().QShapes.at(0).QPoints.at(0), handle + QPoint(5, 3));
    EXPECT_TRUE(t.doc().QShapesModify());
    EXPECT_FALSE(t.doc().IsModify());
    t.mouse.ImageMouseUp(Qt::LeftButton, handle + QPoint(5, 3));
    EXPECT_TRUE(t.doc().IsModify());
    t.fake.history().undo();
    EXPECT_FALSE(t.doc().IsModify() || t.doc().QShapesModify()) << "one step back to the saved state";
}
