/*
 * Tests how a Document reports its changes and keeps its two modified marks as operations run with
 * an UndoHistory. Opened loads a picture with a colour profile and merges every changed report
 * into one set. Its paint, halve and addLine helpers record an undo step first and then call the
 * matching Document notification. A table of cases compares the merged reports, both marks and the
 * profile. Animated covers how frames are shown and which operations end the animation.
 */
#include "image/Document.h"
#include "undo/UndoHistory.h"

#include <QList>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QByteArray kProfile("a colour profile");

// A 10 x 8 picture with one line, opened from a file with a colour profile: nothing unsaved,
// no step to undo. Every report of the document is kept.
struct Opened {
    Opened()
    {
        QImage raster(10, 8, QImage::Format_RGB32);
        raster.fill(0xFF102030);
        // The last field false opens the picture unmodified; the pasted case below passes true and
        // starts modified.
        doc.replacePicture({raster, ImageMetadata().withIccProfile(kProfile), "/pictures/a.jpg", qitFile, false});
        // Connected after opening, so the opening's own report is not counted; |= merges reports
        // so each case sees every change.
        QObject::connect(&doc, &Document::changed, [this](DocumentChanges what) { reported |= what; });
    }

    void paint()
    {
        // The step is given the raster as it was before the fill.
        const QImage before = doc.ShapeBuffer;
        doc.ShapeBuffer.fill(0xFFFFFFFF);
        history.recordPictureEdit("Paint", before);
        doc.rasterEdited();
    }

    void halve()
    {
        const QImage before = doc.ShapeBuffer;
        // recordPictureReshape takes the shapes as they were along with the raster, unlike a plain
        // edit.
        SharedShapes shapesBefore = snapshotOf(doc.QShapes);
        doc.setRaster(doc.ShapeBuffer.copy(0, 0, 5, 4));
        history.recordPictureReshape("Crop", before, std::move(shapesBefore));
        doc.rasterCropped();
    }

    void addLine(bool pictureMarked = true)
    {
        // Taken before the new line exists, so the step holds the list without it.
        SharedShapes before = history.shapesBeforeEdit();
        doc.QShapes.CreateQShape(1, 1, qsLine, 1.0f);
        history.recordShapeEdit("Add Line", std::move(before));
        // Passing false models a drag: the cases expect the shapes marked but the picture left
        // unmarked.
        doc.shapesEdited(pictureMarked);
    }

    Document doc;
    UndoHistory history{doc};
    DocumentChanges reported;
};

using Change = DocumentChange;

struct Case {
    const char* name;
    std::function<void(Opened&)> steps;
    DocumentChanges reported;
    bool isModify;
    bool shapesModify;
    // Only the pasted picture expects the profile to be dropped.
    bool keepsProfile = true;
};

} // namespace

TEST(DocumentOperations, EachReportsItsChangeAndSetsTheMarksItImplies)
{
    const Case cases[] = {
        {"an effect", [](Opened& t) { t.paint(); }, Change::Raster, true, false},
        {"a quarter turn",
         [](Opened& t) {
             t.doc.rotate(true);
             t.history.recordRotation("Rotate Left", true);
             t.doc.rasterResized();
         },
         Change::Resized, true, false},
        {"a crop", [](Opened& t) { t.halve(); }, Change::Cropped, true, false},
        {"a shape added", [](Opened& t) { t.addLine(); }, Change::Shapes, true, true},
        {"a shape dragged: the picture's mark waits for the release", [](Opened& t) { t.addLine(false); },
         Change::Shapes, false, true},
        {"a selection", [](Opened& t) { t.doc.selectionEdited(); }, Change::Selection, false, false},
        {"the crop frame moved", [](Opened& t) { t.doc.cropFrameMoved(); }, Change::CropFrame, false, false},
        {"an effect, then the picture saved",
         [](Opened& t) {
             t.paint();
             t.doc.pictureSaved();
         },
         Change::Raster | Change::File, false, false},
        {"a shape, then the shapes saved",
         [](Opened& t) {
             t.addLine();
             t.doc.shapesSaved();
         },
         Change::Shapes | Change::File, true, false},
        {"undo back to the opened state",
         [](Opened& t) {
             // Undoing the only step returns to the opened state, clearing the picture's mark and
             // adding Shapes and Restored to the paint's Raster.
             t.paint();
             t.history.undo();
         },
         Change::Raster | Change::Shapes | Change::Restored, false, false},
        {"undo of a crop gives the size back",
         [](Opened& t) {
             t.halve();
             t.history.undo();
         },
         Change::Cropped | Change::Resized | Change::Shapes | Change::Restored, false, false},
        {"undo past a save",
         [](Opened& t) {
             // The save came after the paint, so undoing the paint leaves the picture unlike the
             // saved file and marked again.
             t.paint();
             t.doc.pictureSaved();
             t.history.undo();
         },
         Change::Raster | Change::File | Change::Shapes | Change::Restored, true, false},
        {"redo back to the save",
         [](Opened& t) {
             // Redo returns to the saved state, so the mark clears even though both Restored and
             // File were reported.
             t.paint();
             t.doc.pictureSaved();
             t.history.undo();
             t.history.redo();
         },
         Change::Raster | Change::File | Change::Shapes | Change::Restored, false, false},
        {"undo of a shape saved with the picture",
         [](Opened& t) {
             // Both parts were saved with the first line, so undoing the second line returns to
             // that saved state and leaves neither mark.
             t.addLine();
             t.doc.pictureSaved();
             t.doc.shapesSaved();
             t.addLine();
             t.history.undo();
         },
         Change::Shapes | Change::File | Change::Raster | Change::Restored, false, false},
        {"a pasted picture starts modified, with no metadata",
         [](Opened& t) {
             t.paint();
             // The pasted picture has empty metadata and its modified field set to true, which
             // drops the profile.
             t.doc.replacePicture({QImage(3, 3, QImage::Format_RGB32), {}, {}, qitCopy, true});
         },
         Change::Raster | Change::PictureReplaced, true, false, false},
    };
    for (const Case& c : cases) {
        Opened t;
        c.steps(t);
        EXPECT_EQ(t.reported, c.reported) << c.name;
        EXPECT_EQ(t.doc.IsModify(), c.isModify) << c.name;
        EXPECT_EQ(t.doc.QShapesModify(), c.shapesModify) << c.name;
        EXPECT_EQ(t.doc.Metadata.iccProfile(), c.keepsProfile ? kProfile : QByteArray()) << c.name;
    }
}

TEST(DocumentOperations, ANewPictureLeavesNoStepAndNoShapes)
{
    Opened t;
    t.addLine();
    t.doc.ShapeFileName = "/pictures/a.shp";
    // Opening clears the undo steps, the shapes and the shape file name along with taking the new
    // file name.
    t.doc.replacePicture({QImage(4, 4, QImage::Format_RGB32), {}, "/pictures/b.png", qitFile, false});
    EXPECT_FALSE(t.history.canUndo());
    EXPECT_TRUE(t.doc.QShapes.isEmpty());
    EXPECT_TRUE(t.doc.ShapeFileName.isEmpty());
    EXPECT_EQ(t.doc.FileName, "/pictures/b.png");
    EXPECT_FALSE(t.doc.IsModify() || t.doc.QShapesModify());
}

TEST(DocumentOperations, ARenamedFileIsReportedWithoutTouchingTheMarks)
{
    Opened t;
    t.paint();
    // Reports from the paint are cleared so that only the rename's report is compared.
    t.reported = {};
    t.doc.fileRenamed("/pictures/b.jpg");
    EXPECT_EQ(t.reported, DocumentChanges(Change::File));
    EXPECT_EQ(t.doc.FileName, "/pictures/b.jpg");
    EXPECT_TRUE(t.doc.IsModify());
}

namespace {

QImage solid(int width, int height, QRgb color)
{
    QImage raster(width, height, QImage::Format_RGB32);
    raster.fill(color);
    return raster;
}

// The first frame of an animated file, opened.
struct Animated : Opened {
    Animated()
    {
        Document::NewPicture picture(solid(10, 8, 0xFF0000FF), {}, "/pictures/a.gif", qitFile);
        picture.animated = true;
        // Same size as Opened's picture but flagged animated, the state showFrame needs.
        doc.replacePicture(picture);
    }
};

} // namespace

TEST(DocumentOperations, FramesNeitherMarkNorRecord)
{
    Animated t;
    t.reported = {};
    EXPECT_TRUE(t.doc.animated());
    // A frame replaces the buffer and reports only Frame, with no edit marks.
    t.doc.showFrame(solid(10, 8, 0xFF00FF00));
    EXPECT_EQ(t.reported, DocumentChanges(Change::Frame));
    EXPECT_EQ(t.doc.ShapeBuffer.pixel(0, 0), 0xFF00FF00);
    // A canvas larger than the first frame the still reader gave.
    t.doc.showFrame(solid(12, 9, 0xFFFF0000));
    // Resized joins Frame because 12 x 9 differs from the 10 x 8 shown before.
    EXPECT_EQ(t.reported, Change::Frame | Change::Resized);
    EXPECT_EQ(t.doc.imageSize(), QSize(12, 9));
    EXPECT_FALSE(t.doc.IsModify());
    EXPECT_FALSE(t.doc.QShapesModify());
    // No undo step is recorded for frames.
    EXPECT_EQ(t.history.count(), 0);
    EXPECT_TRUE(t.doc.animated());
}

TEST(DocumentOperations, AnEditSaveOrRestoreEndsTheAnimation)
{
    const struct {
        const char* name;
        std::function<void(Animated&)> steps;
        bool animated;
    } cases[] = {
        {"a selection", [](Animated& t) { t.doc.selectionEdited(); }, true},
        {"the crop frame moved", [](Animated& t) { t.doc.cropFrameMoved(); }, true},
        {"an effect", [](Animated& t) { t.paint(); }, false},
        {"a crop", [](Animated& t) { t.halve(); }, false},
        {"a shape", [](Animated& t) { t.addLine(false); }, false},
        {"a quarter turn",
         [](Animated& t) {
             t.doc.rotate(true);
             t.doc.rasterResized();
         },
         false},
        {"a preview", [](Animated& t) { t.doc.showPreview([](QImage&) {}); }, false},
        {"saved", [](Animated& t) { t.doc.pictureSaved(); }, false},
        {"renamed", [](Animated& t) { t.doc.fileRenamed("/pictures/b.gif"); }, false},
        {"a settings file read", [](Animated& t) { t.doc.restored(Change::PictureReplaced); }, false},
        {"a still picture opened",
         [](Animated& t) {
             t.doc.replacePicture({solid(2, 2, 0xFF000000), {}, "/pictures/b.png", qitFile, false});
         },
         false},
    };
    // After each step a frame is offered. While still animated it replaces the buffer and reports
    // Frame; otherwise the buffer stays as it was and no Frame report comes.
    for (const auto& c : cases) {
        Animated t;
        c.steps(t);
        EXPECT_EQ(t.doc.animated(), c.animated) << c.name;
        const QImage before = t.doc.ShapeBuffer;
        t.reported = {};
        // The frame colour matches none of the rasters the steps leave, so any change to the
        // buffer shows.
        t.doc.showFrame(solid(10, 8, 0xFF123456));
        EXPECT_EQ(t.doc.ShapeBuffer == before, !c.animated) << c.name;
        EXPECT_EQ(bool(t.reported & Change::Frame), c.animated) << c.name;
    }
}
