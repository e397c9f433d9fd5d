/*
 * Carries out the image document's file commands on the window thread, handing decoding and
 * background saving off to other workers. An open or a chosen file first asks the save questions,
 * then records in pending_ how the picture was asked for and where the undo history stood, and
 * hands the name to the loader. The loaded signal shows the picture, possibly reduced, and
 * completed later supplies the whole. A 300 ms single-shot timer adds a progress-panel row only
 * for decodes still running by then. Background saves write copies on the job runner under the
 * shared writing_ mutex, while changedWhileSaving_ gathers the changes that decide, when the job
 * ends, whether the document counts as saved.
 */
#include "image/ImageCommands.h"

#include "effects/TNewForm.h"
#include "image/Document.h"
#include "image/ImageFileTypes.h"
#include "image/ImagePrinter.h"
#include "image/TJPEGForm.h"
#include "image/io/ImageWriter.h"
#include "image/io/OpaqueImage.h"
#include "image/source/PictureSource.h"
#include "jobs/JobRunner.h"
#include "names/NativeNames.h"
#include "save/SaveStopScope.h"
#include "seams/CommandContext.h"
#include "seams/PictureFilters.h"
#include "shapes/ShapeFileCommands.h"
#include "state/ProgramState.h"
#include "text/MessageTable.h"
#include "undo/UndoHistory.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QScreen>

#include <utility>

ImageCommands::ImageCommands(CommandContext& context, ShapeFileCommands& shapeFiles, TNewForm& newForm,
                             TJPEGForm& jpegForm)
    : context_(context)
    , doc_(context.document())
    , shapeFiles_(shapeFiles)
    , newForm_(newForm)
    , jpegForm_(jpegForm)
{
    saveDialog_.filter = pictureSaveFilter();
    saveDialog_.confirmOverwrite = true;
    // The loader's first argument is not used; loaded brings the picture to show, and completed
    // brings the whole of one first shown reduced.
    connect(&loader_, &PictureLoader::loaded, this,
            [this](quint64, const QString& file, const LoadedPicture& picture) { pictureLoaded(file, picture); });
    connect(&loader_, &PictureLoader::completed, this,
            [this](quint64, const QString& file, const LoadedPicture& picture) { pictureCompleted(file, picture); });
    // A picture larger than the screen shows reduced at once; the whole follows in the background.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        loader_.setFirstLook(screen->size() * screen->devicePixelRatio());
    // Shorter decodes, most of them, come and go without the panel flashing.
    loadingTimer_.setSingleShot(true);
    // The progress row appears only if the decode still runs when this fires; each request starts
    // the timer again.
    loadingTimer_.setInterval(300);
    connect(&loadingTimer_, &QTimer::timeout, this, &ImageCommands::showLoadingProgress);
    // Only changes made during a background save are kept; startSave clears the set before each
    // job.
    connect(&doc_, &Document::changed, this, [this](DocumentChanges what) {
        if (saving())
            changedWhileSaving_ |= what;
    });
}

void ImageCommands::connectActions(const Actions& actions)
{
    connect(actions.OpenItem, &QAction::triggered, this, &ImageCommands::OpenItemClick);
    connect(actions.NewItem, &QAction::triggered, this, &ImageCommands::NewItemClick);
    connect(actions.PasteImageItem, &QAction::triggered, this, &ImageCommands::PasteImageItemClick);
    connect(actions.SaveItem, &QAction::triggered, this, &ImageCommands::saveInBackground);
    connect(actions.SaveAsItem, &QAction::triggered, this, &ImageCommands::saveAsInBackground);
    connect(actions.PrintItem, &QAction::triggered, this, &ImageCommands::PrintItemClick);
    connect(actions.CopyImageItem, &QAction::triggered, this, &ImageCommands::CopyImageItemClick);
    connect(actions.JPEGItem, &QAction::triggered, this, &ImageCommands::JPEGItemClick);
}

bool ImageCommands::AskSaveImage()
{
    // An unmodified picture needs no question, and false lets the caller go on.
    if (!doc_.IsModify())
        return false;
    // Cancel abandons and No goes on without saving. Yes saves, using Save As for a picture
    // without a file name, and abandons if that save fails or its dialog is cancelled.
    const auto answer = context_.host().ask(msg(Msg::SaveImageQuestion),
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
    // Short-circuit: the shapes' question is asked only when the picture's question did not
    // abandon the action.
    return AskSaveImage() || shapeFiles_.AskSaveShapes();
}

void ImageCommands::replacePicture(Document::NewPicture picture)
{
    // The crop form and any shape tool are ended before the document takes the new picture.
    context_.CloseCropForm();
    context_.endShapeTool();
    doc_.replacePicture(std::move(picture));
}

void ImageCommands::OpenItemClick()
{
    // The questions come before the dialog, so an abandoned question shows no dialog.
    if (askBothSaveQuestions())
        return;
    FileDialogSpec request;
    request.filter = pictureOpenFilter();
    request.mustExist = true;
    request.folder = dialogFolder();
    const auto file = context_.host().openFileName(request);
    if (!file)
        return;
    // IsOpenFile marks an open in progress. showOpened turns it into a fitted view, while a
    // failure, a stop or an abandoned open clears it.
    context_.state().View.IsOpenFile = true;
    OpenImage(*file);
}

void ImageCommands::OpenOnRequest(const QString& fileName)
{
    if (askBothSaveQuestions())
        return;
    context_.state().View.IsOpenFile = true;
    OpenImage(fileName);
}

void ImageCommands::OpenImage(const QString& fileName)
{
    requestPicture(fileName, Way::Open);
}

void ImageCommands::LoadChosenFile(const QString& fileName, bool quiet)
{
    requestPicture(fileName, quiet ? Way::Picked : Way::Chosen);
}

void ImageCommands::stopLoadingPicture()
{
    // Cancels the decode and drops the open-in-progress flag and the progress row. It then tells
    // the document, with an empty image and a note, that the whole picture will not come.
    loader_.cancel();
    context_.state().View.IsOpenFile = false;
    endLoadingProgress();
    doc_.completePicture({}, tr("Shown reduced: the whole picture was not decoded"));
}

void ImageCommands::requestPicture(const QString& fileName, Way way)
{
    // A later request overwrites pending_. The history position is kept so pictureLoaded can tell
    // whether the picture was edited during the decode.
    pending_ = {way, context_.history().index(), context_.history().count(), fileName};
    loader_.request(fileName);
    loadingTimer_.start();
}

void ImageCommands::showLoadingProgress()
{
    // No row is added once the decode has ended, or when one is already shown.
    if (!loader_.busy() || loadingJob_ != 0)
        return;
    // The row's Stop runs stopLoadingPicture.
    loadingJob_ = context_.jobs().attach(tr("Opening %1").arg(readableFileName(QFileInfo(pending_.file).fileName())), 0,
                                         [this] { stopLoadingPicture(); });
}

void ImageCommands::endLoadingProgress()
{
    loadingTimer_.stop();
    // std::exchange zeroes loadingJob_, so a later decode can attach a row of its own.
    context_.jobs().detach(std::exchange(loadingJob_, 0));
}

bool ImageCommands::editedSinceRequest() const
{
    // An edit, undo or redo made during the decode shows up as a different index or count.
    return context_.history().index() != pending_.historyIndex || context_.history().count() != pending_.historyCount;
}

void ImageCommands::pictureLoaded(const QString& fileName, const LoadedPicture& picture)
{
    endLoadingProgress();
    // The save questions were answered before the decode; an edit made while it ran is asked about again.
    if (picture.ok() && editedSinceRequest() && askBothSaveQuestions()) {
        context_.state().View.IsOpenFile = false;
        return;
    }
    if (pending_.way == Way::Open)
        showOpened(fileName, picture);
    else
        showChosen(fileName, picture);
    // While the document reports isStandIn, the timer starts again, so the rest of a long decode
    // can still get its row.
    if (doc_.isStandIn())
        loadingTimer_.start();
}

namespace {

// The reader's reason, when it gave one, on a second line.
QString loadFailureMessage(Msg text, const QString& reason)
{
    return reason.isEmpty() ? msg(text) : msg(text) + QLatin1Char('\r') + reason;
}

} // namespace

void ImageCommands::showOpened(const QString& fileName, LoadedPicture picture)
{
    ViewState& view = context_.state().View;
    if (!picture.ok()) {
        view.IsOpenFile = false;
        context_.host().message(loadFailureMessage(Msg::InvalidFileFormat, picture.reason));
        return;
    }
    // The view is fitted only for opens that set IsOpenFile (OpenItemClick, OpenOnRequest);
    // OpenImage called directly keeps the current fit setting.
    if (view.IsOpenFile) {
        view.Fit = true;
        view.IsOpenFile = false;
    }
    replacePicture(openedPicture(fileName, std::move(picture)));
    emit pictureOpened(fileName);
}

void ImageCommands::showChosen(const QString& fileName, LoadedPicture picture)
{
    // A file the program picked itself fails silently and leaves the picture as it was.
    if (!picture.ok() && pending_.way == Way::Picked) {
        emit chosenFileLoaded(fileName, false);
        return;
    }
    if (!picture.ok()) {
        context_.host().message(loadFailureMessage(Msg::UnableToLoadImage, picture.reason));
        emit chosenFileLoaded(fileName, false);
        return;
    }
    // A chosen file is always shown fitted, whatever the setting was.
    context_.state().View.Fit = true;
    replacePicture(openedPicture(fileName, std::move(picture)));
    emit chosenFileLoaded(fileName, true);
}

Document::NewPicture ImageCommands::openedPicture(const QString& fileName, LoadedPicture picture) const
{
    Document::NewPicture opened(std::move(picture.image), std::move(picture.metadata), fileName, qitFile);
    opened.format = picture.format;
    opened.fullSize = picture.fullSize;
    opened.animated = picture.animated;
    // A non-empty note is reported as the camera's preview being shown.
    if (!picture.note.isEmpty())
        opened.note = tr("The camera's preview is shown: %1").arg(picture.note);
    return opened;
}

// The whole picture after its reduced first look; a row shows while it is decoded.
void ImageCommands::pictureCompleted(const QString& fileName, const LoadedPicture& picture)
{
    // The row goes in any case; a completion for a file the document no longer names is otherwise
    // ignored.
    endLoadingProgress();
    if (doc_.FileName != fileName)
        return;
    // A failed or preview-only completion keeps what is shown and only adds a note; a full one
    // hands the whole image over.
    if (!picture.ok())
        doc_.completePicture({}, tr("Shown reduced: %1").arg(picture.reason));
    else if (!picture.note.isEmpty())
        doc_.completePicture({}, tr("The camera's preview is shown: %1").arg(picture.note));
    else
        doc_.completePicture(picture.image, {});
}

void ImageCommands::NewItemClick()
{
    if (askBothSaveQuestions())
        return;
    if (!newForm_.runModal())
        return;
    const NewImageOptions& options = context_.state().NewImage;
    NewImage(options.Width, options.Height, options.BackColor);
}

void ImageCommands::NewImage(int width, int height, TColor color)
{
    // RGB32 has no alpha channel, so the fill is opaque; BackColor keeps the chosen colour.
    QImage raster(width, height, QImage::Format_RGB32);
    raster.fill(toQColor(color));
    doc_.BackColor = color;
    replacePicture({std::move(raster), {}, {}, qitNew, true});
}

void ImageCommands::PasteImageItemClick()
{
    if (askBothSaveQuestions())
        return;
    // A clipboard without an image gives a null QImage and nothing changes, although the questions
    // were already asked.
    const QImage image = QApplication::clipboard()->image();
    if (image.isNull())
        return;
    PasteImage(image);
}

void ImageCommands::PasteImage(const QImage& image)
{
    // Blended onto white like an opened file, so transparent pixels never show what they hide.
    context_.state().View.Fit = true;
    replacePicture({toOpaqueRgb32(image), {}, {}, qitCopy, true});
}

bool ImageCommands::SaveItemClick()
{
    // The file is written back only when pathKind calls the name a File and the document
    // savesInPlace; anything else asks for a name first.
    if (pathKind(doc_.FileName) == PathKind::File && doc_.savesInPlace())
        return SaveImage();
    return SaveAsItemClick();
}

bool ImageCommands::SaveAsItemClick()
{
    const std::optional<QString> fileName = chooseSaveName();
    if (!fileName)
        return false;
    // The new name is set for SaveImage to write to, and the old one is restored if writing fails,
    // so the document does not keep a name that was never written.
    const QString oldName = doc_.FileName;
    doc_.FileName = *fileName;
    if (SaveImage())
        return true;
    doc_.FileName = oldName;
    return false;
}

std::optional<QString> ImageCommands::chooseSaveName()
{
    const QFileInfo current(doc_.FileName);
    saveDialog_.folder = dialogFolder();
    // A pasted or new picture has no name yet; an earlier picture's would mislead.
    saveDialog_.fileName.clear();
    // The current name and its format's filter are proposed only when that file exists. Otherwise,
    // or when no filter position is found, the dialog keeps the filter chosen last.
    if (!doc_.FileName.isEmpty() && current.isFile()) {
        saveDialog_.fileName = current.completeBaseName();
        const int position = saveFilterPosition(proposedSaveExtension(current.suffix()));
        if (position > 0)
            saveDialog_.filterIndex = position;
    }
    const auto chosen = context_.host().saveFileName(saveDialog_);
    if (!chosen)
        return std::nullopt;
    const QString fileName = withSaveExtension(*chosen, saveDialog_.filterIndex);
    // The dialog asked about the name as typed; the extension added since may name another file.
    if (fileName != *chosen && !mayReplace(fileName))
        return std::nullopt;
    return fileName;
}

// A file whose name hides its format is proposed under its content's; a camera RAW, never
// written, as JPEG.
QString ImageCommands::proposedSaveExtension(const QString& suffix) const
{
    // A RAW file is proposed as JPEG. A format the document saves in place keeps its own suffix,
    // and any other gets its format's usual extension.
    if (doc_.FileFormat == PictureFormat::Raw)
        return QStringLiteral("jpg");
    if (doc_.savesInPlace())
        return suffix;
    return usualExtension(doc_.FileFormat);
}

QString ImageCommands::dialogFolder() const
{
    // A name whose folder no longer exists falls back to the browser's folder.
    if (!doc_.FileName.isEmpty() && QFileInfo(doc_.FileName).dir().exists())
        return QFileInfo(doc_.FileName).absolutePath();
    return context_.state().FolderPath;
}

bool ImageCommands::mayReplace(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    const QString question = msg(Msg::FileQuote) + fileName + msg(Msg::AlreadyExistsOverwrite);
    return context_.host().ask(question, UiHost::Button::Yes | UiHost::Button::No) == UiHost::Answer::Yes;
}

namespace {

// A folder the user may not write to needs more rights; any other failure gives the system's reason.
QString saveFailureMessage(const QString& file, const QString& reason)
{
    const QFileInfo folder(QFileInfo(file).absolutePath());
    // An empty reason, a missing folder or a folder that is not writable all give the admin hint.
    // For example, a writable folder with the reason "Disk full" gives the message, a line break
    // and that reason.
    if (reason.isEmpty() || !folder.isDir() || !folder.isWritable())
        return msg(Msg::UnableToSaveImage) + msg(Msg::AdminHint);
    return msg(Msg::UnableToSaveImage) + QLatin1Char('\r') + reason;
}

} // namespace

bool ImageCommands::SaveImage()
{
    // A background save is stopped first. The lock then waits for a write already under way, so
    // two writes never run at once.
    if (saving())
        context_.jobs().stop(saveJob_);
    const std::lock_guard writing(*writing_);
    QString reason;
    const bool written = WriteImageFile(doc_.outputComposition(), doc_.FileName, context_.state().MainWindow.JPGQuality,
                                        doc_.Metadata, &reason);
    if (!written) {
        context_.host().message(saveFailureMessage(doc_.FileName, reason));
        return false;
    }
    // The picture now counts as coming from a file, and pictureSaved records the save.
    doc_.ImageType = qitFile;
    doc_.pictureSaved();
    return true;
}

void ImageCommands::saveInBackground()
{
    if (saving())
        return;
    if (pathKind(doc_.FileName) == PathKind::File && doc_.savesInPlace())
        startSave(doc_.FileName);
    else
        saveAsInBackground();
}

void ImageCommands::saveAsInBackground()
{
    if (saving())
        return;
    if (const std::optional<QString> fileName = chooseSaveName())
        startSave(*fileName);
}

void ImageCommands::startSave(const QString& fileName)
{
    struct Outcome {
        bool written = false;
        QString reason;
    };
    // The job's own copies: edits made while it writes reach neither the pixels nor the metadata.
    const QImage picture = doc_.outputComposition();
    auto outcome = std::make_shared<Outcome>();
    // Quality, metadata, picture and name are captured by value. The mutex and the outcome are
    // shared with the finishing lambda through shared pointers.
    auto work = [picture, fileName, quality = context_.state().MainWindow.JPGQuality, metadata = doc_.Metadata,
                 writing = writing_, outcome](JobProgress& progress) {
        const std::lock_guard lock(*writing);
        // A job stopped while it waited for the lock writes nothing and leaves written false.
        if (progress.stopped())
            return;
        const SaveStopScope stop(progress.token());
        outcome->written = WriteImageFile(picture, fileName, quality, metadata, &outcome->reason);
    };
    // Runs after the job ends. A stopped job gives no message and changes nothing in the document;
    // either way, the actions are refreshed.
    auto done = [this, fileName, outcome](const JobRunner::End& end) {
        saveJob_ = 0;
        if (!end.stopped)
            saveEnded(fileName, outcome->written, outcome->reason);
        context_.commandsChanged();
    };
    // Cleared before the job starts, so only changes made during this save count.
    changedWhileSaving_ = {};
    saveJob_ = context_.jobs().start(tr("Saving %1").arg(readableFileName(QFileInfo(fileName).fileName())),
                                     std::move(work), std::move(done));
    // Lets the actions reflect that a save is now running.
    context_.commandsChanged();
}

void ImageCommands::saveEnded(const QString& fileName, bool written, const QString& reason)
{
    // A failure is reported even when another picture has replaced the one being written.
    if (!written) {
        context_.host().message(saveFailureMessage(fileName, reason));
        return;
    }
    // Another picture took the place of the one written: the file is none of its business.
    if (changedWhileSaving_ & DocumentChange::PictureReplaced)
        return;
    doc_.ImageType = qitFile;
    // File, selection, crop-frame and frame changes leave the written pixels intact; any other
    // change counts as an edit. A selection made during the save, for example, still lets the
    // document count as saved.
    const DocumentChanges notEdits =
        DocumentChange::File | DocumentChange::Selection | DocumentChange::CropFrame | DocumentChange::Frame;
    if (changedWhileSaving_ & ~notEdits) {
        // The file holds the picture as it was; the edits since stay to be saved, into the file chosen.
        doc_.FileFormat = formatOfExtension(QFileInfo(fileName).suffix().toLower());
        if (doc_.FileName != fileName)
            doc_.fileRenamed(fileName);
        return;
    }
    // No edits were made since the copy was taken, so the document takes the name and counts as
    // saved.
    doc_.FileName = fileName;
    doc_.pictureSaved();
}

void ImageCommands::CopyImageItemClick()
{
    // The clipboard gets the same composition a save writes.
    QApplication::clipboard()->setImage(doc_.outputComposition());
}

void ImageCommands::PrintItemClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(1);
    if (!context_.host().choosePrinter(printer))
        return;
    TQShapeList& shapes = doc_.QShapes;
    // Only the current shape's focus is remembered, and only when that shape is focused.
    TQShape* focused = shapes.current() != nullptr && shapes.current()->QFocused ? shapes.current() : nullptr;
    // Shapes are unfocused first, so the unfocused composition is what prints.
    shapes.UnfocusQShapes();
    printImage(printer, doc_.unfocusedComposition());
    // Only the current shape gets its selection back; others selected before stay unselected.
    if (focused != nullptr)
        focused->QFocused = true;
    // The document is told about the changed focus after printing.
    doc_.selectionEdited();
}

void ImageCommands::JPEGItemClick()
{
    MainWindowOptions& options = context_.state().MainWindow;
    // The form starts from the stored quality, and whatever it holds after the modal run is stored
    // back as a quint8.
    jpegForm_.setQuality(options.JPGQuality);
    context_.host().execModal(jpegForm_);
    options.JPGQuality = static_cast<quint8>(jpegForm_.quality());
}
