#pragma once

#include "effects/TQCropShape.h"
#include "image/ColorValue.h"
#include "image/DocumentChange.h"
#include "image/TQImageType.h"
#include "image/meta/ImageMetadata.h"
#include "shapes/TQShapeList.h"

#include <QImage>
#include <QObject>
#include <QString>

// The current picture and everything that belongs to it. Owned by the main window and handed
// by reference to whoever needs it. Edits change the raster, the shapes or the frame, record
// their step, then call the operation that names the edit: the modified marks follow from it and
// changed() tells the listeners what to bring up to date.
class Document : public QObject {
    Q_OBJECT

public:
    // A picture that takes the place of the current one, with the metadata of its file (none
    // for a new or pasted picture).
    struct NewPicture {
        QImage raster;
        ImageMetadata metadata;
        QString fileName;
        TQImageType type = qitNone;
        bool modified = false;
    };

    Document();
    ~Document() override;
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

    // The picture without selection marks but with its border, as printed.
    QImage unfocusedComposition();

    // Replaces the raster; the visible image follows with the next DrawImage.
    void setRaster(QImage raster);

    // Operations: each sets the modified marks its edit implies and reports the change.
    // The shapes and the shape file go; the modified marks start as the picture says.
    void replacePicture(NewPicture picture);
    void rasterEdited();
    void rasterResized();
    void rasterCropped();
    // The shapes changed; the picture's mark too unless the edit leaves it for the gesture's end.
    void shapesEdited(bool pictureMarked = true);
    void selectionEdited();
    void cropFrameMoved();
    // The picture was written to FileName.
    void pictureSaved();
    // The shapes were written to ShapeFileName.
    void shapesSaved();
    // The picture's file took another name, or is gone (an empty name).
    void fileRenamed(const QString& fileName);
    // The marks as the history's step or a settings file has them.
    void restoreMarks(bool pictureModified, bool shapesModified, DocumentChanges what);
    // The fields were set by a reader of a saved state: the listeners follow.
    void restored(DocumentChanges what);

    bool IsModify() const { return isModify_; }
    bool QShapesModify() const { return shapesModify_; }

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
    float ImageRatio = 1.0f;
    bool IsBorder = true;
    int QBorderWidth = 5;
    TColor BorderColor = clBlack;
    TColor BackColor = clWhite;
    ImageMetadata Metadata; // of the file the picture was opened from; saves write it back

signals:
    void changed(DocumentChanges what);

private:
    void copyRasterToVisible();

    bool isModify_ = false;
    bool shapesModify_ = false;

    QList<bool> OldSel;  // the shapes' selection while an output copy is made
    QImage spareRaster_; // reused by rotation, so a turn costs no fresh frame
};
