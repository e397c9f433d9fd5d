#include "settings/SettingsFile.h"

#include "image/Document.h"
#include "records/RecordEncodings.h"
#include "records/RecordReader.h"
#include "records/RecordWriter.h"
#include "save/AtomicSave.h"
#include "save/WritebackSaveFile.h"
#include "shapes/RecordFields.h"
#include "shapes/ShapesFile.h"
#include "state/ProgramState.h"

#include <QFileInfo>

#include <optional>

namespace {

// A blank picture is never larger than "New Image..." can make, so a damaged size cannot ask
// for gigabytes.
constexpr int kMaxBlankSide = 10000;

class SettingsReader {
public:
    SettingsReader(RecordReader& stream, SettingsTargets targets, SettingsApplier* applier)
        : in_(stream)
        , state_(targets.State)
        , doc_(targets.Doc)
        , applier_(applier)
    {
    }

    bool read()
    {
        return step(SettingsStep::TooltipVisible, state_.Tooltip.readVisible(in_))
            && step(SettingsStep::SlideShow, state_.SlideShow.read(in_))
            && step(SettingsStep::SlideList, state_.Slides.read(in_))
            && step(SettingsStep::NewImage, state_.NewImage.read(in_))
            && step(SettingsStep::InitProperties, state_.InitProperties.read(in_))
            && step(SettingsStep::MainWindow, state_.MainWindow.read(in_))
            && step(SettingsStep::Tooltip, state_.Tooltip.read(in_))
            && step(SettingsStep::Thumbnails, state_.Thumbnails.read(in_))
            && step(SettingsStep::FolderTree, state_.FolderTree.read(in_)) && readImage()
            && step(SettingsStep::Drawing, readDrawing())
            && step(SettingsStep::Folder, ReadQString(in_, state_.FolderPath))
            && step(SettingsStep::ColorManagement, state_.Color.read(in_)) && step(SettingsStep::End, true)
            && in_.bytesLeft() == 0;
    }

private:
    bool step(SettingsStep done, bool ok)
    {
        if (applier_ != nullptr)
            applier_->apply(done);
        return ok;
    }

    bool readImage()
    {
        TQImageType kind = qitNone;
        newImage_.reset();
        if (!step(SettingsStep::ImageKind, readEnum(in_, kind, qitCopy) && readImageKind(kind)))
            return false;
        if (kind == qitNone)
            return true;
        return step(SettingsStep::Picture, readPicture(kind)) && step(SettingsStep::ModifiedFlags, readModifiedFlags())
            && step(SettingsStep::View, state_.View.read(in_)) && step(SettingsStep::Shapes, readShapes())
            && readCropFrame() && step(SettingsStep::ImageShown, true);
    }

    bool readModifiedFlags()
    {
        bool picture = false;
        bool shapes = false;
        if (!in_.readBool(picture) || !in_.readBool(shapes))
            return false;
        // The load reports once it is over.
        doc_.restoreMarks(picture, shapes, {});
        return true;
    }

    bool readImageKind(TQImageType kind)
    {
        switch (kind) {
        case qitNew: {
            qint32 width = 0, height = 0;
            TColor color = 0;
            if (!in_.readInt32(width) || !in_.readInt32(height) || !in_.readUInt32(color))
                return false;
            doc_.FileName.clear();
            doc_.BackColor = color;
            newImage_ = QSize(width, height);
            return true;
        }
        case qitFile:
            return ReadQString(in_, doc_.FileName);
        case qitCopy:
            // A pasted picture has no file; keeping the old name would let "Save Image" overwrite it.
            doc_.FileName.clear();
            return true;
        case qitNone:
            // The picture shown stays, but no longer counts as one.
            doc_.ImageType = qitNone;
            return true;
        }
        return false;
    }

    // The stored raster replaces the picture; a new image whose raster is missing starts blank.
    // The image kind changes only together with a raster, so a kind never stands without one.
    bool readPicture(TQImageType kind)
    {
        QImage raster;
        const bool ok = ReadQBitmap(in_, raster);
        if (raster.isNull() && newImage_ && blankFits(*newImage_)) {
            raster = QImage(*newImage_, QImage::Format_RGB32);
            raster.fill(toQColor(doc_.BackColor));
        }
        if (!raster.isNull()) {
            doc_.setRaster(std::move(raster));
            doc_.Metadata = {};
        }
        if (doc_.ShapeBuffer.isNull())
            return false;
        doc_.ImageType = kind;
        return ok;
    }

    static bool blankFits(QSize size)
    {
        return size.width() > 0 && size.height() > 0 && size.width() <= kMaxBlankSide && size.height() <= kMaxBlankSide;
    }

    bool readShapes()
    {
        return ReadQString(in_, doc_.ShapeFileName) && ReadQShapes(in_, doc_.QShapes, state_.InitProperties);
    }

    bool readCropFrame()
    {
        bool isCrop = false;
        if (!in_.readBool(isCrop))
            return false;
        if (!isCrop)
            return true;
        if (!in_.readBool(doc_.IsRed))
            return false;
        // The frame's window opens first (it starts a frame of its own); a frame record read only
        // in part would leave a frame without its two corner points, so it replaces that frame
        // only when whole.
        CropFrameRecord frame;
        if (!step(SettingsStep::CropWindow, true) || !QRead(in_, frame) || frame.QPoints.size() != 2)
            return false;
        static_cast<CropFrameRecord&>(doc_.CropShape) = frame;
        doc_.IsCrop = true;
        return step(SettingsStep::CropFrame, true);
    }

    bool readDrawing()
    {
        DrawingState drawing;
        if (!drawing.read(in_))
            return false;
        // An index or count beyond the shapes read would point at shapes that are not there.
        const int count = doc_.QShapes.count();
        if (drawing.QShapeIndex < -1 || drawing.QShapeIndex >= count || drawing.QFocusedCount < 0
            || drawing.QFocusedCount > count)
            return false;
        state_.Drawing = drawing;
        doc_.QShapes.QShapeIndex = drawing.QShapeIndex;
        doc_.QShapes.QFocusedCount = drawing.QFocusedCount;
        return true;
    }

    RecordReader& in_;
    ProgramState& state_;
    Document& doc_;
    SettingsApplier* applier_;
    std::optional<QSize> newImage_;
};

bool writeImage(RecordWriter& out, const ProgramState& state, const Document& doc)
{
    // A reduced stand-in is not the picture: a later start must never take it for the file. It
    // cannot have been edited, so writing no picture loses nothing.
    if (doc.isStandIn())
        return out.writeUInt8(qitNone);
    if (!out.writeUInt8(doc.ImageType))
        return false;
    if (doc.ImageType == qitNew
        && !(out.writeInt32(doc.imageSize().width()) && out.writeInt32(doc.imageSize().height())
             && out.writeUInt32(doc.BackColor)))
        return false;
    if (doc.ImageType == qitFile && !WriteQString(out, doc.FileName))
        return false;
    if (doc.ImageType == qitNone)
        return true;
    if (!WriteQBitmap(out, doc.ShapeBuffer) || !out.writeBool(doc.IsModify()) || !out.writeBool(doc.QShapesModify())
        || !state.View.write(out) || !WriteQString(out, doc.ShapeFileName) || !WriteQShapes(out, doc.QShapes)
        || !out.writeBool(doc.IsCrop))
        return false;
    return !doc.IsCrop || (out.writeBool(doc.IsRed) && QWrite(out, static_cast<const CropFrameRecord&>(doc.CropShape)));
}

} // namespace

bool readSettings(RecordReader& QFileStream, SettingsTargets targets, SettingsApplier* applier)
{
    return SettingsReader(QFileStream, targets, applier).read();
}

bool writeSettings(RecordWriter& QFileStream, const ProgramState& State, const Document& Doc)
{
    return State.Tooltip.writeVisible(QFileStream) && State.SlideShow.write(QFileStream)
        && State.Slides.write(QFileStream) && State.NewImage.write(QFileStream)
        && State.InitProperties.write(QFileStream) && State.MainWindow.write(QFileStream)
        && State.Tooltip.write(QFileStream) && State.Thumbnails.write(QFileStream)
        && State.FolderTree.write(QFileStream) && writeImage(QFileStream, State, Doc)
        && State.Drawing.write(QFileStream) && WriteQString(QFileStream, State.FolderPath)
        && State.Color.write(QFileStream);
}

bool LoadSettings(const QString& FileName, SettingsTargets targets, SettingsApplier* applier)
{
    if (!QFileInfo(FileName).isFile())
        return false;
    RecordReader QFileStream;
    return QFileStream.openFile(FileName) && readSettings(QFileStream, targets, applier);
}

bool SaveSettings(const QString& FileName, const ProgramState& State, const Document& Doc, QString* reason)
{
    WritebackSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    RecordWriter QFileStream(file);
    if (!writeSettings(QFileStream, State, Doc)) {
        if (reason)
            *reason = writeFailureReason(file);
        file.cancelWriting();
        return false;
    }
    return commitSaveFile(file, reason);
}
