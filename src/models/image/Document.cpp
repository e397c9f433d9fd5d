#include "image/Document.h"

#include "image/DisplayMath.h"
#include "image/common/Rotation.h"
#include "shapes/DrawQShapes.h"

#include <QPainter>

#include <cstring>

Document::Document() = default;

Document::~Document() = default;

void Document::setRaster(QImage raster)
{
    ShapeBuffer =
        raster.format() == QImage::Format_RGB32 ? std::move(raster) : raster.convertToFormat(QImage::Format_RGB32);
}

void Document::copyRasterToVisible()
{
    if (Visible.size() != ShapeBuffer.size() || Visible.format() != QImage::Format_RGB32)
        Visible = QImage(ShapeBuffer.size(), QImage::Format_RGB32);
    if (ShapeBuffer.isNull())
        return;
    // Same geometry and format, so one block copy; Visible stays detached and reused.
    std::memcpy(Visible.bits(), ShapeBuffer.constBits(), static_cast<size_t>(ShapeBuffer.sizeInBytes()));
}

void Document::DrawImage()
{
    copyRasterToVisible();
    if (Visible.isNull())
        return;
    {
        QPainter painter(&Visible);
        DrawQShapes(painter, QShapes);
        if (IsCrop)
            CropShape.Draw(painter);
    }
    DrawBorder();
}

void Document::DrawBorder()
{
    if (!IsBorder || Visible.isNull())
        return;
    const int w = borderPenWidth(QBorderWidth, ImageRatio);
    const int width = Visible.width();
    const int height = Visible.height();
    const QColor color = toQColor(BorderColor);
    QPainter painter(&Visible);
    painter.fillRect(0, 0, width, w, color);
    painter.fillRect(0, height - w, width, w, color);
    painter.fillRect(0, 0, w, height, color);
    painter.fillRect(width - w, 0, w, height, color);
}

void Document::HideSelection()
{
    OldSel.clear();
    for (int i = 0; i < QShapes.count(); ++i) {
        OldSel.append(QShapes.at(i).QFocused);
        QShapes.at(i).QFocused = false;
    }
    IsBorder = false;
    DrawImage();
}

void Document::ShowSelection()
{
    for (int i = 0; i < QShapes.count() && i < OldSel.size(); ++i)
        QShapes.at(i).QFocused = OldSel[i];
    IsBorder = true;
    DrawImage();
}

QImage Document::outputComposition()
{
    HideSelection();
    QImage output = Visible.copy();
    ShowSelection();
    return output;
}

QImage Document::unfocusedComposition()
{
    QList<bool> focused;
    for (int i = 0; i < QShapes.count(); ++i) {
        focused.append(QShapes.at(i).QFocused);
        QShapes.at(i).QFocused = false;
    }
    DrawImage();
    QImage output = Visible.copy();
    for (int i = 0; i < QShapes.count(); ++i)
        QShapes.at(i).QFocused = focused[i];
    return output;
}

void Document::replacePicture(NewPicture picture)
{
    setRaster(std::move(picture.raster));
    QShapes.FreeQShapes();
    ShapeFileName.clear();
    Metadata = std::move(picture.metadata);
    FileName = std::move(picture.fileName);
    ImageType = picture.type;
    isModify_ = picture.modified;
    shapesModify_ = false;
    emit changed(DocumentChange::PictureReplaced);
}

void Document::rasterEdited()
{
    isModify_ = true;
    emit changed(DocumentChange::Raster);
}

void Document::rasterResized()
{
    isModify_ = true;
    emit changed(DocumentChange::Resized);
}

void Document::rasterCropped()
{
    isModify_ = true;
    emit changed(DocumentChange::Cropped);
}

void Document::shapesEdited(bool pictureMarked)
{
    shapesModify_ = true;
    if (pictureMarked)
        isModify_ = true;
    emit changed(DocumentChange::Shapes);
}

void Document::selectionEdited()
{
    emit changed(DocumentChange::Selection);
}

void Document::cropFrameMoved()
{
    emit changed(DocumentChange::CropFrame);
}

void Document::pictureSaved()
{
    isModify_ = false;
    emit changed(DocumentChange::File);
}

void Document::shapesSaved()
{
    shapesModify_ = false;
    emit changed(DocumentChange::File);
}

void Document::fileRenamed(const QString& fileName)
{
    FileName = fileName;
    emit changed(DocumentChange::File);
}

void Document::restoreMarks(bool pictureModified, bool shapesModified, DocumentChanges what)
{
    isModify_ = pictureModified;
    shapesModify_ = shapesModified;
    if (what)
        emit changed(what);
}

void Document::restored(DocumentChanges what)
{
    emit changed(what);
}

void Document::rotate(bool left)
{
    if (left)
        RotateLeft(ShapeBuffer, spareRaster_);
    else
        RotateRight(ShapeBuffer, spareRaster_);
}
