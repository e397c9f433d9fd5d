/*
 * Keeps the current picture's raster, shapes and file state, and builds what is shown or written
 * from them on demand. composeFull copies the raster only when something is drawn over it.
 * composeView paints only a screen area, taking the raster from a reduced pyramid level, or going
 * through a full-size canvas when a fill is present. A preview effect is applied to raster pixels
 * before the shapes go on top. Every operation sets its modified marks and passes through report,
 * which may end the animation, settles the shapes and emits changed.
 */
#include "image/Document.h"

#include "effects/EffectDispatch.h"
#include "image/DisplayMath.h"
#include "image/common/Rotation.h"
#include "shapes/DrawQShapes.h"

#include <QFileInfo>
#include <QPainter>
#include <QTransform>

Document::Document() = default;

Document::~Document() = default;

void Document::setRaster(QImage raster)
{
    standInFor_ = {};
    // Any format other than RGB32 is converted, so the raster always has 32-bit pixels.
    ShapeBuffer =
        raster.format() == QImage::Format_RGB32 ? std::move(raster) : raster.convertToFormat(QImage::Format_RGB32);
}

QImage Document::composeFull(Marks marks)
{
    QList<bool> focused;
    // Without selection marks, each shape's focus flag is saved and cleared for the drawing, then
    // restored below, so the caller's selection is unchanged.
    if (!marks.selection) {
        for (int i = 0; i < QShapes.count(); ++i) {
            focused.append(QShapes.at(i).QFocused);
            QShapes.at(i).QFocused = false;
        }
    }
    const bool border = marks.border && IsBorder;
    // The assignment shares ShapeBuffer's data; copy() makes a separate raster only when shapes, a
    // crop frame or the border will be drawn, so the working raster is not painted here. The
    // painter ends with the block, before out is returned.
    QImage out = ShapeBuffer;
    if (!out.isNull() && (QShapes.count() > 0 || IsCrop || border)) {
        out = ShapeBuffer.copy();
        QPainter painter(&out);
        drawOverRaster(painter, border);
    }
    for (int i = 0; i < focused.size(); ++i)
        QShapes.at(i).QFocused = focused[i];
    return out;
}

QImage Document::composition()
{
    return composeFull({});
}

QImage Document::outputComposition()
{
    return composeFull({.selection = false, .border = false});
}

QImage Document::unfocusedComposition()
{
    return composeFull({.selection = false, .border = true});
}

void Document::drawOverRaster(QPainter& painter, bool border)
{
    DrawQShapes(painter, QShapes);
    if (IsCrop)
        CropShape.Draw(painter);
    if (border)
        drawBorder(painter);
}

void Document::drawBorder(QPainter& painter)
{
    // The pen is at least 2 wide; the four strips run along the edges of the picture's size in
    // image coordinates and overlap at the corners.
    const int w = borderPenWidth(QBorderWidth, ImageRatio);
    const int width = imageSize().width();
    const int height = imageSize().height();
    const QColor color = toQColor(BorderColor);
    painter.fillRect(0, 0, width, w, color);
    painter.fillRect(0, height - w, width, w, color);
    painter.fillRect(0, 0, w, height, color);
    painter.fillRect(width - w, 0, w, height, color);
}

bool Document::hasFill() const
{
    for (int i = 0; i < QShapes.count(); ++i) {
        if (QShapes.at(i).ShapeType() == qsFill)
            return true;
    }
    return false;
}

void Document::composeView(QImage& target, const QTransform& imageToTarget, QRect area)
{
    if (ShapeBuffer.isNull() || area.isEmpty())
        return;
    if (hasFill()) {
        composeThroughFullSize(target, imageToTarget, area);
        return;
    }
    // Without fills the full-size canvas is not used, so its memory is released.
    fillCanvas_ = QImage();
    {
        // The raster is painted in its own scope so this painter is finished before applyPreview
        // changes target's pixels; the preview sees only the raster, and shapes, frame and border
        // are drawn over it afterwards.
        QPainter painter(&target);
        painter.setClipRect(area);
        drawRasterPart(painter, imageToTarget);
    }
    applyPreview(target, area);
    QPainter painter(&target);
    painter.setClipRect(area);
    painter.setTransform(imageToTarget);
    drawOverRaster(painter, IsBorder);
}

// A flood over reduced pixels would find other edges, so a document with fills is drawn at full
// size and reduced.
void Document::composeThroughFullSize(QImage& target, const QTransform& imageToTarget, QRect area)
{
    // copyRaster fills the kept fillCanvas_ with the raster, and the preview covers all of it
    // before the shapes are drawn.
    copyRaster(ShapeBuffer, fillCanvas_);
    applyPreview(fillCanvas_, fillCanvas_.rect());
    {
        QPainter painter(&fillCanvas_);
        drawOverRaster(painter, IsBorder);
    }
    QPainter painter(&target);
    painter.setClipRect(area);
    painter.setTransform(imageToTarget);
    // Smooth filtering is used only when the canvas is reduced on screen.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, imageToTarget.m11() < 1.0);
    painter.drawImage(QPointF(0, 0), fillCanvas_);
}

void Document::drawRasterPart(QPainter& painter, const QTransform& imageToTarget)
{
    const QSize size = imageSize();
    const QTransform rasterToTarget =
        QTransform::fromScale(double(size.width()) / ShapeBuffer.width(), double(size.height()) / ShapeBuffer.height())
        * imageToTarget;
    const double scale = rasterToTarget.m11();
    // Level k is drawn scaled by step = 2^k, so its pixels land where the raster's would.
    int k = RasterPyramid::levelFor(ShapeBuffer.size(), scale);
    const QImage* source = k == 0 ? &ShapeBuffer : &pyramid_.level(ShapeBuffer, k);
    if (source->isNull()) {
        // No memory for the level: the raster itself serves, slower.
        k = 0;
        source = &ShapeBuffer;
    }
    const double step = double(1 << k);
    // A level's odd last row or column reaches past the picture's edge.
    painter.setClipRect(rasterToTarget.mapRect(QRectF(ShapeBuffer.rect())), Qt::IntersectClip);
    painter.setTransform(QTransform::fromScale(step, step) * rasterToTarget);
    // Smooth only while the chosen level is still shrunk on screen: scale 0.3 drawn from level 1
    // gives 0.6, which is smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale * step < 1.0);
    painter.drawImage(QPointF(0, 0), *source);
}

void Document::applyPreview(QImage& target, QRect area)
{
    if (!preview_)
        return;
    if (area == target.rect()) {
        preview_(target);
        return;
    }
    // For a part, the effect runs on a copy of the area, and Source composition writes it back so
    // its pixels replace target's rather than blend over them.
    QImage part = target.copy(area);
    preview_(part);
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), part);
}

QImage Document::composedToFit(QSize box)
{
    const QSize size = imageSize();
    // A picture that already fits, or an empty one, is returned at full size.
    if (size.isEmpty() || (size.width() <= box.width() && size.height() <= box.height()))
        return composition();
    // Example: 4000 x 3000 into 800 x 800 gives 800 x 600; expandedTo keeps at least one pixel per
    // side, and the black fill is what stays where nothing is painted.
    const QSize fitted = size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QImage out(fitted, QImage::Format_RGB32);
    out.fill(Qt::black);
    composeView(out,
                QTransform::fromScale(double(fitted.width()) / size.width(), double(fitted.height()) / size.height()),
                out.rect());
    return out;
}

void Document::showPreview(PreviewEffect effect)
{
    preview_ = std::move(effect);
    report(DocumentChange::Preview);
}

void Document::endPreview()
{
    // Ending when no preview runs reports nothing.
    if (!preview_)
        return;
    preview_ = nullptr;
    report(DocumentChange::Preview);
}

void Document::report(DocumentChanges what)
{
    // Another picture says for itself; besides a frame, only a look at the picture (or its whole
    // decode taking a reduced copy's place) leaves it the file's own animation.
    const DocumentChanges stillAnimated =
        DocumentChange::Selection | DocumentChange::CropFrame | DocumentChange::Completed;
    // The animation ends for any change outside Selection, CropFrame and Completed, unless it also
    // carries PictureReplaced or Frame: Raster alone ends it, while Selection or Frame | Resized
    // keeps it.
    if (!(what & (DocumentChange::PictureReplaced | DocumentChange::Frame)) && (what & ~stillAnimated))
        animated_ = false;
    const DocumentChanges touchShapes = DocumentChange::PictureReplaced | DocumentChange::Resized
        | DocumentChange::Cropped | DocumentChange::Shapes | DocumentChange::Selection | DocumentChange::Restored;
    // Shape counts and measures are brought up to date when the picture, its size or the shapes
    // change.
    if (what & touchShapes)
        settleShapes();
    emit changed(what);
}

// The shapes are drawn only where and when the screen shows them, so what drawing brings up to
// date (the selection counts, a text's box) is settled at each report, for the windows, the
// commands' enabling and the files that read it.
void Document::settleShapes()
{
    QShapes.CountQFocused();
    // A painter over a 1 x 1 image gives Measure a paint device without touching the raster.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    for (int i = 0; i < QShapes.count(); ++i)
        QShapes.at(i).Measure(painter);
}

void Document::replacePicture(NewPicture picture)
{
    setRaster(std::move(picture.raster));
    standInFor_ = picture.fullSize;
    QShapes.FreeQShapes();
    ShapeFileName.clear();
    Metadata = std::move(picture.metadata);
    FileName = std::move(picture.fileName);
    ImageType = picture.type;
    FileFormat = picture.format;
    Note = std::move(picture.note);
    isModify_ = picture.modified;
    shapesModify_ = false;
    // report(PictureReplaced) leaves this flag as set, so the animation starts as the picture
    // says.
    animated_ = picture.animated;
    report(DocumentChange::PictureReplaced);
}

void Document::completePicture(QImage whole, const QString& note)
{
    if (!isStandIn())
        return;
    if (whole.size() == standInFor_) {
        setRaster(std::move(whole));
        Note.clear();
    } else {
        Note = note;
    }
    report(DocumentChange::Completed);
}

void Document::showFrame(QImage frame)
{
    if (!animated_ || frame.isNull())
        return;
    // A frame of another size adds Resized so the shapes settle again; Frame keeps the animation
    // running in report.
    const bool resized = frame.size() != ShapeBuffer.size();
    setRaster(std::move(frame));
    report(resized ? DocumentChange::Frame | DocumentChange::Resized : DocumentChanges(DocumentChange::Frame));
}

void Document::rasterEdited()
{
    isModify_ = true;
    report(DocumentChange::Raster);
}

void Document::rasterResized()
{
    isModify_ = true;
    report(DocumentChange::Resized);
}

void Document::rasterCropped()
{
    isModify_ = true;
    report(DocumentChange::Cropped);
}

void Document::shapesEdited(bool pictureMarked)
{
    shapesModify_ = true;
    if (pictureMarked)
        isModify_ = true;
    report(DocumentChange::Shapes);
}

void Document::selectionEdited()
{
    report(DocumentChange::Selection);
}

void Document::cropFrameMoved()
{
    report(DocumentChange::CropFrame);
}

bool Document::savesInPlace() const
{
    // An Unknown format saves in place and Raw never does; any other format needs its extension to
    // fit.
    return FileFormat == PictureFormat::Unknown
        || (FileFormat != PictureFormat::Raw && extensionFits(FileFormat, QFileInfo(FileName).suffix().toLower()));
}

void Document::pictureSaved()
{
    // After a save the file holds what its extension says, so the format is taken from the
    // extension.
    FileFormat = formatOfExtension(QFileInfo(FileName).suffix().toLower());
    Note.clear();
    isModify_ = false;
    report(DocumentChange::File);
}

void Document::shapesSaved()
{
    shapesModify_ = false;
    report(DocumentChange::File);
}

void Document::fileRenamed(const QString& fileName)
{
    FileName = fileName;
    report(DocumentChange::File);
}

void Document::restoreMarks(bool pictureModified, bool shapesModified, DocumentChanges what)
{
    isModify_ = pictureModified;
    shapesModify_ = shapesModified;
    // With an empty what only the marks change and nothing is reported.
    if (what)
        report(what);
}

void Document::restored(DocumentChanges what)
{
    // Cleared here directly, because report keeps the animation when what holds PictureReplaced or
    // Frame, or is empty.
    animated_ = false;
    report(what);
}

void Document::rotate(bool left)
{
    // spareRaster_ serves as scratch for the turn; no mark is set and nothing is reported here.
    if (left)
        RotateLeft(ShapeBuffer, spareRaster_);
    else
        RotateRight(ShapeBuffer, spareRaster_);
}
