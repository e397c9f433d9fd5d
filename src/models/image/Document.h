#pragma once

#include "effects/TQCropShape.h"
#include "image/ColorValue.h"
#include "image/DocumentChange.h"
#include "image/RasterPyramid.h"
#include "image/TQImageType.h"
#include "image/common/PictureFormat.h"
#include "image/meta/ImageMetadata.h"
#include "shapes/TQShapeList.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

class QPainter;
class QTransform;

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
        NewPicture(QImage raster, ImageMetadata metadata = {}, QString fileName = {}, TQImageType type = qitNone,
                   bool modified = false)
            : raster(std::move(raster))
            , metadata(std::move(metadata))
            , fileName(std::move(fileName))
            , type(type)
            , modified(modified)
        {
        }

        QImage raster;
        ImageMetadata metadata;
        QString fileName;
        TQImageType type = qitNone;
        bool modified = false;
        // The format the file's content is in, whatever its name says; a stand-in's reason.
        PictureFormat format = PictureFormat::Unknown;
        QString note;
        // Set when `raster` is a reduced copy standing in for a picture of this size, until
        // completePicture brings the whole one.
        QSize fullSize;
        // The picture is the first frame of its file's animation.
        bool animated = false;
    };

    Document();
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The composition at full size: raster, shapes with their selection marks, the frame, the
    // border. Nothing is kept: the window composes only what is on screen (composeView).
    QImage composition();
    // The composition as it leaves the program: no selection marks, no border. With nothing
    // drawn over it that is the raster itself, shared, not copied.
    QImage outputComposition();
    // The picture without selection marks but with its border, as printed.
    QImage unfocusedComposition();
    // Paints the part `area` of `target` with the composition as `imageToTarget` (a scale and a
    // move) maps it there, the raster reduced from its pyramid, the preview over it.
    void composeView(QImage& target, const QTransform& imageToTarget, QRect area);
    // The whole composition reduced to fit `box`, as the full-screen window shows it.
    QImage composedToFit(QSize box);
    // Turns the raster a quarter turn; the shapes keep their image coordinates.
    void rotate(bool left);

    // A preview shows an effect over the picture on screen without touching the raster: the
    // effect is applied to the shown pixels only, so it must not depend on where they are.
    using PreviewEffect = std::function<void(QImage&)>;
    void showPreview(PreviewEffect effect);
    void endPreview();
    bool previewing() const { return bool(preview_); }

    // Replaces the raster.
    // A new raster ends any stand-in.
    void setRaster(QImage raster);

    // Operations: each sets the modified marks its edit implies and reports the change.
    // The shapes and the shape file go; the modified marks start as the picture says.
    void replacePicture(NewPicture picture);
    // The whole picture a stand-in stood for: the view keeps its place and nothing is marked.
    // A picture of another size (the file changed meanwhile) is not taken. Without a picture the
    // stand-in stays and `note` says why.
    void completePicture(QImage whole, const QString& note);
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

    // The raster is a frame of the file's animation, as the file has it: no edit, save or other
    // name since the picture was opened. Every such operation ends the animation.
    bool animated() const { return animated_; }
    // The next frame of the animation replaces the raster: no mark, no step of the history.
    // Nothing happens once the animation has ended, so a late frame never covers an edit.
    void showFrame(QImage frame);

    bool IsModify() const { return isModify_; }
    bool QShapesModify() const { return shapesModify_; }

    bool hasImage() const { return ImageType != qitNone; }
    // The picture's size.
    // The picture's size in image coordinates: a stand-in's is that of the picture it stands for.
    QSize imageSize() const { return standInFor_.isEmpty() ? ShapeBuffer.size() : standInFor_; }
    // Whether the raster is a reduced copy shown until the whole picture is decoded: the view and
    // the shapes work in the whole picture's coordinates, while edits and outputs wait for it.
    bool isStandIn() const { return !standInFor_.isEmpty(); }

    QImage ShapeBuffer; // the pristine working raster, RGB32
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
    // What FileName holds by its content; Unknown where it was not read (new, pasted, restored).
    PictureFormat FileFormat = PictureFormat::Unknown;
    // Why a camera's preview is shown in place of the picture; empty when it is the picture.
    QString Note;

    // Whether "Save Image" may write FileName as its extension says: not a camera RAW, and not a
    // file whose name hides another format.
    bool savesInPlace() const;

signals:
    void changed(DocumentChanges what);

private:
    struct Marks {
        bool selection = true;
        bool border = true;
    };
    QImage composeFull(Marks marks);
    // Shapes, the frame and the border over what `painter` holds, in image coordinates.
    void drawOverRaster(QPainter& painter, bool border);
    void drawBorder(QPainter& painter);
    bool hasFill() const;
    void composeThroughFullSize(QImage& target, const QTransform& imageToTarget, QRect area);
    void drawRasterPart(QPainter& painter, const QTransform& imageToTarget);
    void applyPreview(QImage& target, QRect area);
    void report(DocumentChanges what);
    void settleShapes();

    bool isModify_ = false;
    bool shapesModify_ = false;
    QSize standInFor_;
    bool animated_ = false;

    QImage spareRaster_; // reused by rotation, so a turn costs no fresh frame
    RasterPyramid pyramid_;
    PreviewEffect preview_;
    // A fill floods what lies under it at full size, so with fills the view reduces this.
    QImage fillCanvas_;
};
