/*
 * Builds settings test data: buildRichState fills a ProgramState and a Document with values away
 * from their defaults, settingsBytes writes the pair through writeSettings into an in-memory byte
 * array, and RecordingApplier keeps every SettingsStep it is given. A test can build the state,
 * take its bytes, then hand a RecordingApplier to the reader to check both the values and the
 * order of the steps. settingsBytes fails the running test through EXPECT_TRUE when writeSettings
 * returns false, but still returns whatever bytes were written.
 */
#pragma once

#include "image/Document.h"
#include "records/RecordReader.h"
#include "records/RecordWriter.h"
#include "settings/SettingsFile.h"
#include "shapes/ShapeFileFixtures.h"
#include "state/ProgramState.h"

#include <QBuffer>

#include <vector>

// The program's whole state, away from its defaults in every section.
inline void buildRichState(ProgramState& state, Document& doc, TQImageType kind = qitFile)
{
    state.Tooltip.Visible = true;
    state.Tooltip.Geometry = QRect(700, 40, 300, 120);
    state.Tooltip.Text = "first line\nsecond line";
    state.SlideShow.ControlIndex = SlideShowOptions::ArrowKeys;
    state.SlideShow.Interval = 17;
    state.Slides.IsModify = true;
    state.Slides.FileName = "/slides/show.sld";
    state.Slides.Folder = "/slides";
    state.Slides.Entries = {"a.jpg", "b.png"};
    state.NewImage.Width = 320;
    state.NewImage.Height = 240;
    state.NewImage.BackColor = 0x00336699;
    state.InitProperties.InitPenWidth = 7;
    state.InitProperties.InitText = {"Hello", "World"};
    state.InitProperties.InitFont.Name = "Liberation Serif";
    state.MainWindow.JPGQuality = 77;
    state.MainWindow.State = MainWindowOptions::Normal;
    state.MainWindow.Geometry = QRect(10, 20, 900, 650);
    state.MainWindow.StatusBarVisible = false;
    state.MainWindow.FilePanelHeight = 211;
    state.MainWindow.FolderTreeWidth = 250;
    state.Thumbnails.AsButtons = true;
    state.Thumbnails.MaxWidth = 150;
    state.Thumbnails.ExtArr[7] = false;
    // rebuildFilter runs after the ExtArr change, so whatever it derives from the flags reflects
    // the cleared eighth entry.
    state.Thumbnails.rebuildFilter();
    state.FolderTree.Indent = 30;
    state.FolderTree.ShowLines = false;
    state.View.Fit = false;
    state.View.ScaleIndex = 11;
    state.Drawing.IsPoly = true;
    // The focused count and shape index here match the document's below, where index 1 names the
    // second shape created.
    state.Drawing.QFocusedCount = 1;
    state.Drawing.QShapeIndex = 1;
    state.Drawing.CurPoint = 2;
    state.Drawing.OldX = -3;
    state.Drawing.OldY = 44;
    state.FolderPath = "/home/someone/Pictures/trip";

    doc.ImageType = kind;
    // A 5 × 3 raster; the crop points set at the end, (1, 1) and (4, 2), lie inside it.
    doc.setRaster(checkerImage(5, 3, 0xFF112233, 0xFFCCDDEE));
    // Only the file-backed kind gets a file name; any other kind leaves it empty.
    doc.FileName = kind == qitFile ? "/pictures/edited.jpg" : QString();
    doc.BackColor = 0x000000FF;
    doc.restoreMarks(true, true, {});
    doc.ShapeFileName = "/pictures/edited.shp";
    doc.QShapes.CreateQShape(1, 1, qsLine, 1.0f);
    doc.QShapes.CreateQShape(2, 2, qsText, 1.0f);
    // Index and focused count are set directly: 1 is the qsText shape, the second one created.
    doc.QShapes.QShapeIndex = 1;
    doc.QShapes.QFocusedCount = 1;
    doc.IsCrop = true;
    doc.IsRed = true;
    // Opened with the raster's size, then its points are replaced on the next line.
    doc.CropShape.OpenForRedEyes(state.InitProperties, 1.0f, doc.imageSize());
    doc.CropShape.QPoints = {QPoint(1, 1), QPoint(4, 2)};
}

inline QByteArray settingsBytes(const ProgramState& state, const Document& doc)
{
    QByteArray bytes;
    // The buffer writes into bytes, so the array returned holds what the writer emitted.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    RecordWriter writer(buffer);
    EXPECT_TRUE(writeSettings(writer, state, doc));
    return bytes;
}

// Records the steps the reader reports, in order.
class RecordingApplier : public SettingsApplier {
public:
    std::vector<SettingsStep> steps;
    // Appends in call order and applies nothing to a real state.
    void apply(SettingsStep step) override { steps.push_back(step); }
};
