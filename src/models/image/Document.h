#pragma once

#include "effects/TQCropShape.h"
#include "image/ColorValue.h"
#include "image/TQImageType.h"
#include "image/meta/ImageMetadata.h"
#include "shapes/TQShapeList.h"

#include <QImage>
#include <QString>

// The current picture and everything that belongs to it. Owned by the main window and handed
// by reference to whoever needs it.
class Document {
public:
    Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Recomposes the visible image: raster, shapes, frames, border.
    void DrawImage();
    // Draws the border frame over the outermost pixels of the visible image.
    void DrawBorder();
    // Start and end of an output copy: no selection decorations, no border in between.
    void HideSelection();
    void ShowSelection();
    // The composition as it leaves the program.
    QImage outputComposition();
    // Turns the raster a quarter turn; the shapes keep their image coordinates.
    void rotate(bool left);

    // Replaces the raster; the visible image follows with the next DrawImage.
    void setRaster(QImage raster);
    bool hasImage() const { return ImageType != qitNone; }
    // The picture's size; the visible image takes it at the next DrawImage.
    QSize imageSize() const { return ShapeBuffer.size(); }

    QImage ShapeBuffer; // the pristine working raster, RGB32
    QImage Visible;     // the picture of the image control, always DrawImage's output
    TQShapeList QShapes;
    TQCropShape CropShape; // the crop or red-eye frame, drawn while IsCrop
    bool IsCrop = false;
    bool IsRed = false; // the frame belongs to Red Eyes, else to Crop
    // False while a settings file loads: loading a picture then leaves the crop window open.
    bool IsCropForm = true;
    QString FileName;
    QString ShapeFileName;
    TQImageType ImageType = qitNone;
    bool IsModify = false;
    bool QShapesModify = false;
    float ImageRatio = 1.0f;
    bool IsBorder = true;
    int QBorderWidth = 5;
    TColor BorderColor = clBlack;
    TColor BackColor = clWhite;
    ImageMetadata Metadata; // of the file the picture was opened from; saves write it back

private:
    void copyRasterToVisible();

    QList<bool> OldSel;  // the shapes' selection while an output copy is made
    QImage spareRaster_; // reused by rotation, so a turn costs no fresh frame
};
