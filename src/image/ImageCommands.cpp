/*
 * Carries out the image menu commands of the main form on its document: open, new, paste, save,
 * save as, print, copy to the clipboard and JPEG quality. Commands that replace the picture first
 * ask about unsaved image and shape changes. They then set the raster, drop the shapes and refresh
 * the form's scaling, panels, status and effects. Saving writes the visible image and only on
 * success marks the document unmodified; Save As restores the previous name when the write fails.
 * The form's IsOpenFile flag, set by OpenItemClick, tells OpenImage whether to switch
 * fit-to-window on.
 */
#include "image/ImageCommands.h"

#include "app/AppWindows.h"
#include "base/MessageTable.h"
#include "app/TMainForm.h"
#include "effects/TNewForm.h"
#include "image/ImageFileTypes.h"
#include "image/ImageView.h"
#include "image/ImagePrinter.h"
#include "image/TJPEGForm.h"
#include "image/io/ImageWriter.h"
#include "image/io/LoadBitmap.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QSpinBox>

// Pipe-separated pairs of a description and its patterns.
const QString ImageCommands::OpenFilter =
    "Graphic Files (*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.pcx;*.bmp)|*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;"
    "*.pcx;*.bmp|JPG (*.jpg)|*.jpg|JPEG (*.jpeg)|*.jpeg|PNG (*.png)|*.png|GIF (*.gif)|*.gif|TIF (*.tif)|*.tif|"
    "TIFF (*.tiff)|*.tiff|PCX (*.pcx)|*.pcx|Bitmap (*.bmp)|*.bmp|All Files (*.*)|*.*";
const QString ImageCommands::SaveFilter =
    "JPG (*.jpg)|*.jpg|JPEG (*.jpeg)|*.jpeg|PNG (*.png)|*.png|GIF (*.gif)|*.gif|TIF (*.tif)|*.tif|"
    "TIFF (*.tiff)|*.tiff|PCX (*.pcx)|*.pcx|Bitmap (*.bmp)|*.bmp";

ImageCommands::ImageCommands(TMainForm& form)
    : form_(form)
    , doc_(form.document())
{
    saveDialog_.filter = SaveFilter;
    saveDialog_.confirmOverwrite = true;
}

void ImageCommands::connectMenu()
{
    connect(form_.OpenItem, &QAction::triggered, this, &ImageCommands::OpenItemClick);
    connect(form_.NewItem, &QAction::triggered, this, &ImageCommands::NewItemClick);
    connect(form_.PasteImageItem, &QAction::triggered, this, &ImageCommands::PasteImageItemClick);
    connect(form_.SaveItem, &QAction::triggered, this, &ImageCommands::SaveItemClick);
    connect(form_.SaveAsItem, &QAction::triggered, this, &ImageCommands::SaveAsItemClick);
    connect(form_.PrintItem, &QAction::triggered, this, &ImageCommands::PrintItemClick);
    connect(form_.CopyImageItem, &QAction::triggered, this, &ImageCommands::CopyImageItemClick);
    connect(form_.JPEGItem, &QAction::triggered, this, &ImageCommands::JPEGItemClick);
}

// Returns true when the pending action must be abandoned: on Cancel, or on Yes followed by a save
// that failed or was cancelled. An unmodified image, or No, lets the action go on.
bool ImageCommands::AskSaveImage()
{
    if (!doc_.IsModify)
        return false;
    const auto answer = form_.host().ask(msg(Msg::SaveImageQuestion),
                                         UiHost::Button::Yes | UiHost::Button::No | UiHost::Button::Cancel);
    if (answer == UiHost::Answer::Cancel)
        return true;
    if (answer == UiHost::Answer::No)
        return false;
    // A save the user asked for that did not happen abandons the action, so nothing is lost.
    return !(doc_.FileName.isEmpty() ? SaveAsItemClick() : SaveImage());
}

bool ImageCommands::askBothSaveQuestions()
{
    // Short-circuit: the shapes question is asked only once the image question lets the action go
    // on.
    return AskSaveImage() || form_.AskSaveShapes();
}

void ImageCommands::discardShapes()
{
    // The shapes, their modified mark and their file name are dropped together.
    doc_.QShapes.FreeQShapes();
    form_.SetQShapesModify(false);
    doc_.ShapeFileName.clear();
}

void ImageCommands::OpenItemClick()
{
    if (askBothSaveQuestions())
        return;
    FileDialogSpec request;
    request.filter = OpenFilter;
    request.mustExist = true;
    const auto file = form_.host().openFileName(request);
    if (!file)
        return;
    form_.CloseCropForm();
    // OpenImage reads this flag: a picture opened from the menu turns fit-to-window on.
    form_.IsOpenFile = true;
    OpenImage(*file);
}

bool ImageCommands::OpenImage(const QString& fileName)
{
    QImage raster;
    if (!LoadBitmap(fileName, raster)) {
        // The flag is cleared on both paths, so it never outlives this call.
        form_.IsOpenFile = false;
        form_.host().message(msg(Msg::InvalidFileFormat));
        return false;
    }
    doc_.setRaster(std::move(raster));
    form_.CalcImageRatio();
    discardShapes();
    if (form_.IsOpenFile) {
        form_.FitCheck->setChecked(true);
        form_.IsOpenFile = false;
    }
    form_.IsScale = false;
    form_.FitCheckClick();
    form_.ImagePanelEnable(true);
    // An opened file counts as saved, while New and Paste mark the document modified.
    form_.SetModify(false);
    doc_.FileName = fileName;
    // Set before EffectsEnable, so the very first picture opened enables the image commands.
    doc_.ImageType = qitFile;
    form_.EffectsEnable();
    form_.DrawImage();
    form_.WriteStatus();
    return true;
}

void ImageCommands::NewItemClick()
{
    if (askBothSaveQuestions())
        return;
    TNewForm& dialog = *form_.windows().NewForm;
    if (form_.host().execModal(dialog) != QDialog::Accepted)
        return;
    form_.CloseCropForm();
    doc_.ImageType = qitNew;
    NewImage(dialog.WidthSpin->value(), dialog.HeightSpin->value(), dialog.backColor());
}

void ImageCommands::NewImage(int width, int height, TColor color)
{
    // A new picture has no file name, so a later Save goes through Save As.
    doc_.FileName.clear();
    QImage raster(width, height, QImage::Format_RGB32);
    raster.fill(toQColor(color));
    doc_.setRaster(std::move(raster));
    doc_.BackColor = color;
    discardShapes();
    form_.IsScale = false;
    form_.FitCheckClick();
    form_.WriteStatus();
    form_.CalcImageRatio();
    form_.ImagePanelEnable(true);
    form_.SetModify(true);
    form_.EffectsEnable();
}

void ImageCommands::PasteImageItemClick()
{
    if (askBothSaveQuestions())
        return;
    const QImage image = QApplication::clipboard()->image();
    if (image.isNull())
        return;
    form_.CloseCropForm();
    doc_.ImageType = qitCopy;
    PasteImage(image);
}

void ImageCommands::PasteImage(const QImage& image)
{
    doc_.FileName.clear();
    // Clipboard images can come in any format; the document keeps RGB32.
    doc_.setRaster(image.convertToFormat(QImage::Format_RGB32));
    form_.CalcImageRatio();
    discardShapes();
    form_.FitCheck->setChecked(true);
    form_.IsScale = false;
    form_.FitCheckClick();
    form_.WriteStatus();
    form_.ImagePanelEnable(true);
    form_.SetModify(true);
    form_.EffectsEnable();
}

bool ImageCommands::SaveItemClick()
{
    // Only an existing file is overwritten directly; an empty name, or one whose file is gone,
    // goes through the dialog.
    if (QFileInfo(doc_.FileName).isFile())
        return SaveImage();
    return SaveAsItemClick();
}

bool ImageCommands::SaveAsItemClick()
{
    const QFileInfo current(doc_.FileName);
    // The dialog proposes the current base name and, when the suffix is a known save type, that
    // type's filter.
    if (!doc_.FileName.isEmpty() && current.isFile()) {
        saveDialog_.fileName = current.completeBaseName();
        const int position = saveFilterPosition(current.suffix());
        // A position of 0 or less leaves the dialog's filter as it was.
        if (position > 0)
            saveDialog_.filterIndex = position;
    }
    const auto chosen = form_.host().saveFileName(saveDialog_);
    if (!chosen)
        return false;
    const QString oldName = doc_.FileName;
    // SaveImage writes to doc_.FileName, so the new name is set first and put back if the write
    // fails.
    doc_.FileName = withSaveExtension(*chosen, saveDialog_.filterIndex);
    if (SaveImage())
        return true;
    doc_.FileName = oldName;
    return false;
}

bool ImageCommands::SaveImage()
{
    // The selection is hidden only for the write and shown again whatever its result.
    doc_.HideSelection();
    const bool written = WriteImageFile(doc_.Visible, doc_.FileName, doc_.JPGQuality);
    doc_.ShowSelection();
    form_.Image->update();
    if (!written) {
        form_.host().message(msg(Msg::UnableToSaveImage) + msg(Msg::AdminHint));
        return false;
    }
    // A saved copy or new picture now counts as a file picture.
    doc_.ImageType = qitFile;
    form_.SetModify(false);
    form_.WriteStatus();
    return true;
}

void ImageCommands::CopyImageItemClick()
{
    QApplication::clipboard()->setImage(doc_.outputComposition());
    form_.Image->update();
}

void ImageCommands::PrintItemClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(1);
    if (!form_.host().choosePrinter(printer))
        return;
    TQShapeList& shapes = doc_.QShapes;
    TQShape* focused = shapes.current() != nullptr && shapes.current()->QFocused ? shapes.current() : nullptr;
    // All shapes are unfocused and redrawn, so the printed image carries no selection.
    shapes.UnfocusQShapes();
    form_.DrawImage();
    printImage(printer, doc_.Visible);
    // Only the current shape gets its selection back; others selected before stay unselected.
    if (focused != nullptr) {
        focused->QFocused = true;
        form_.DrawImage();
    }
}

void ImageCommands::JPEGItemClick()
{
    TJPEGForm& dialog = *form_.windows().JPEGForm;
    dialog.setQuality(doc_.JPGQuality);
    form_.host().execModal(dialog);
    // The quality is read back whether the dialog was accepted or not.
    doc_.JPGQuality = static_cast<quint8>(dialog.quality());
}
