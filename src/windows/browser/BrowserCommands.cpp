/*
 * Drives the picture browser by joining the folder tree, the folder listing and the thumbnail view
 * to the menu actions, and by passing the single picked file to the image commands. A tree change
 * or refresh goes through scanFolder, which lists the folder, starts loadThumbnails and may start
 * pickFirstReadable. Each pick runs FileViewChange, which asks to save the image and shapes before
 * LoadChosenFile. chosenFileLoaded then either continues a pick or decodes the neighbours.
 * scanning_, scanFiles_ and scanJob_ hold the state of the current thumbnail scan.
 */
#include "browser/BrowserCommands.h"

#include "browser/FileOperations.h"
#include "browser/FolderModel.h"
#include "browser/FolderTreeView.h"
#include "browser/TFilesViewForm.h"
#include "browser/TFolderTreeForm.h"
#include "browser/ThumbnailCache.h"
#include "browser/ThumbnailOptions.h"
#include "browser/ThumbnailView.h"
#include "image/Document.h"
#include "image/ImageCommands.h"
#include "jobs/JobRunner.h"
#include "names/NativeNames.h"
#include "seams/CommandContext.h"
#include "seams/UiHost.h"
#include "shapes/ShapeFileCommands.h"
#include "state/ProgramState.h"
#include "text/MessageTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>

#include <utility>

// Loader thumbnails feed the view and the progress, and the loader's end closes the scan job. The
// tree, the listing and the image commands call back into the browser flow.
BrowserCommands::BrowserCommands(CommandContext& context, ImageCommands& images, ShapeFileCommands& shapeFiles,
                                 FolderModel& folder, FolderTreeView& tree, ThumbnailView& view,
                                 TFilesViewForm& filesViewForm, TFolderTreeForm& folderTreeForm)
    : context_(context)
    , images_(images)
    , shapeFiles_(shapeFiles)
    , tree_(tree)
    , folder_(folder)
    , view_(view)
    , filesViewForm_(filesViewForm)
    , folderTreeForm_(folderTreeForm)
{
    loader_.setCacheRoot(ThumbnailCache::defaultRoot());
    connect(&loader_, &ThumbnailLoader::thumbnailReady, this, &BrowserCommands::thumbnailReady);
    connect(&loader_, &ThumbnailLoader::finished, this, &BrowserCommands::stopScan);
    connect(&tree_, &FolderTreeView::folderChanged, this, &BrowserCommands::FolderTreeChange);
    connect(&folder_, &FolderModel::picked, this, &BrowserCommands::FileViewChange);
    connect(&images_, &ImageCommands::chosenFileLoaded, this, &BrowserCommands::chosenFileLoaded);
    connect(&images_, &ImageCommands::pictureOpened, this, &BrowserCommands::showPictureFolder);
}

void BrowserCommands::connectActions(const Actions& a)
{
    // Each menu action is paired with its slot and connected in the loop below; the four
    // navigation buttons follow separately.
    const std::pair<QAction*, void (BrowserCommands::*)()> items[] = {
        {a.CopyFileItem, &BrowserCommands::CopyFileItemClick},
        {a.PasteFileItem, &BrowserCommands::PasteFileItemClick},
        {a.DeleteFileItem, &BrowserCommands::DeleteFileItemClick},
        {a.RenameFileItem, &BrowserCommands::RenameFileItemClick},
        {a.SelectFileItem, &BrowserCommands::SelectFileItemClick},
        {a.CopyFolderItem, &BrowserCommands::CopyFolderItemClick},
        {a.PasteFolderItem, &BrowserCommands::PasteFolderItemClick},
        {a.DeleteFolderItem, &BrowserCommands::DeleteFolderItemClick},
        {a.RenameFolderItem, &BrowserCommands::RenameFolderItemClick},
        {a.NewFolderItem, &BrowserCommands::NewFolderItemClick},
        {a.SetPathItem, &BrowserCommands::SetPathItemClick},
        {a.RefreshItem, &BrowserCommands::RefreshItemClick},
        {a.FilesViewItem, &BrowserCommands::FilesViewItemClick},
        {a.FolderTreeItem, &BrowserCommands::FolderTreeItemClick},
    };
    for (const auto& [action, slot] : items)
        connect(action, &QAction::triggered, this, slot);
    connect(a.StartButton, &QAbstractButton::clicked, this, &BrowserCommands::StartButtonClick);
    connect(a.PreviousButton, &QAbstractButton::clicked, this, &BrowserCommands::PreviousButtonClick);
    connect(a.NextButton, &QAbstractButton::clicked, this, &BrowserCommands::NextButtonClick);
    connect(a.EndButton, &QAbstractButton::clicked, this, &BrowserCommands::EndButtonClick);
}

void BrowserCommands::connectMenus(QMenu& folderMenu, QMenu& fileMenu)
{
    connect(&tree_, &FolderTreeView::contextMenuAt, this, [this, &folderMenu](QPoint at) {
        // Enable states are refreshed before the menu opens, so its items match the current
        // selection.
        context_.commandsChanged();
        folderMenu.popup(at);
    });
    // The view needs the custom policy to emit customContextMenuRequested; the position it gives
    // is mapped through the viewport to the screen.
    view_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&view_, &QWidget::customContextMenuRequested, this, [this, &fileMenu](QPoint pos) {
        context_.commandsChanged();
        fileMenu.popup(view_.viewport()->mapToGlobal(pos));
    });
}

ThumbnailOptions& BrowserCommands::options() const
{
    return context_.state().Thumbnails;
}

BrowserCommands::FileStates BrowserCommands::fileItemsEnable() const
{
    const int selected = folder_.selectedCount();
    // Pasting is offered only when files are in the buffer, a folder is listed, and the buffer's
    // first file is not from that folder. Example: three files with two selected give true, paste,
    // true, false.
    const bool paste = !FileBuffer.isEmpty() && !folder_.folder().isEmpty() && !folder_.isFolderOf(FileBuffer.first());
    return {folder_.count() > 0, paste, selected > 0, selected == 1};
}

BrowserCommands::FolderStates BrowserCommands::folderItemsEnable() const
{
    const QString path = tree_.path();
    const bool copy = !path.isEmpty() && QFileInfo(path).isDir();
    // Every state needs an existing folder; the second also asks mayPasteFolder and the last also
    // needs a parent in the tree.
    return {copy, copy && mayPasteFolder(FolderBuffer, path), copy, copy && tree_.selectedHasParent()};
}

void BrowserCommands::openStartFolder()
{
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // An empty or missing pictures location falls back to the home folder.
    if (!QFileInfo(pictures).isDir())
        pictures = QDir::homePath();
    showFolderKeepingPicture(pictures);
}

void BrowserCommands::openFolder(const QString& folder)
{
    tree_.setPath(folder);
    tree_.showSelectedAtTop();
}

void BrowserCommands::showFolderKeepingPicture(const QString& folder)
{
    // The old scan must end before scanFiles_ is replaced, or its late thumbnails would land on
    // the new list's indices.
    if (scanning_)
        stopScan();
    selectTreePath(folder, false);
    scanFolder(folder, Rescan::Keep);
    context_.commandsChanged();
}

void BrowserCommands::FolderTreeChange(const QString& path)
{
    // A folder chosen during a scan stops that scan; its late pictures are dropped.
    if (scanning_)
        stopScan();
    // A path that is not a folder is passed on only once some folder has been listed.
    if (pathKind(path) == PathKind::Folder || !folder_.folder().isEmpty())
        scanFolder(path, Rescan::Choose);
    context_.commandsChanged();
}

void BrowserCommands::scanFolder(const QString& folder, Rescan how)
{
    // Compared as QDir rather than as text, so the same folder written differently still counts as
    // listed again.
    const bool again = !folder_.folder().isEmpty() && QDir(folder) == QDir(folder_.folder());
    // Keep on the same folder refreshes the listing in place; any other case opens it anew.
    if (how == Rescan::Keep && again)
        folder_.refresh(options().patterns());
    else
        folder_.open(folder, options().patterns());
    // A read failure is reported, but the rest still runs with whatever was listed.
    if (!folder_.failure().isEmpty())
        context_.host().message(tr("The folder \"%1\" cannot be read: %2").arg(folder, folder_.failure()));
    if (!folder_.folder().isEmpty())
        context_.state().FolderPath = folder_.folder();
    loadThumbnails(folder_.files());
    // An empty folder has nothing to pick, and a refresh that kept a selection leaves it alone.
    if (folder_.count() == 0 || (how == Rescan::Keep && folder_.selectedCount() > 0))
        return;
    // The picture on show stays the highlighted one; a folder without it starts at its first
    // picture, unless it was only listed again.
    if (!highlightShownPicture() && (how == Rescan::Choose || context_.document().ImageType == qitNone))
        pickFirstReadable();
}

void BrowserCommands::loadThumbnails(const QStringList& files)
{
    // scanFiles_ maps loader indices back to files; it is replaced even when empty so old indices
    // stop matching.
    scanFiles_ = files;
    if (files.isEmpty())
        return;
    scanning_ = true;
    scanned_ = 0;
    // The job counts files and is advanced by thumbnailReady; cancelling it stops the scan.
    scanJob_ = context_.jobs().attach(tr("Reading thumbnails"), files.size(), [this] { stopScan(); });
    loader_.start(files, QSize(options().MaxWidth, options().MaxHeight));
}

void BrowserCommands::loadThumbnail(const QString& file)
{
    scanFiles_ << file;
    // Example: with five files listed, the new one gets index 5. It starts no job of its own.
    loader_.add(int(scanFiles_.size()) - 1, file);
}

bool BrowserCommands::highlightShownPicture()
{
    const QString& shown = context_.document().FileName;
    // Fails when no picture is shown or the listing cannot make that file current.
    if (shown.isEmpty() || !folder_.makeCurrent(shown))
        return false;
    view_.ensureVisible(folder_.current());
    return true;
}

void BrowserCommands::pickFirstReadable()
{
    // go(Start) selects the first file; the load that selection starts reports through
    // chosenFileLoaded to pickedFileLoaded, which walks on.
    picking_ = true;
    skipped_.clear();
    folder_.go(FolderModel::Step::Start);
}

void BrowserCommands::pickedFileLoaded(const QString& fileName, int index, bool shown)
{
    if (!shown)
        skipped_ << QFileInfo(fileName).fileName();
    // Example: in four files with index 2 unreadable, the pick moves to 3; if 3 also fails there
    // is no next, so the walk ends and both names are noted.
    if (!shown && index >= 0 && index + 1 < folder_.count()) {
        folder_.setModifiers({});
        folder_.SetSelected(index + 1);
        return;
    }
    picking_ = false;
    if (!skipped_.isEmpty())
        emit noteShown(tr("Skipped, cannot be read: %1").arg(skipped_.join(QStringLiteral(", "))));
}

void BrowserCommands::showPictureFolder(const QString& fileName)
{
    // A picture opened from elsewhere takes the browser to its folder, whose listing may be
    // older than the file.
    if (!highlightShownPicture()) {
        showFolderKeepingPicture(QFileInfo(fileName).absolutePath());
        // Listing the folder afresh can add the file, so highlighting is tried again.
        highlightShownPicture();
    }
}

void BrowserCommands::thumbnailReady(int index, const QImage& picture)
{
    if (index < 0 || index >= scanFiles_.size())
        return;
    view_.setPicture(scanFiles_[index], picture);
    // Only a running scan advances its job; a thumbnail added by loadThumbnail still updates the
    // view.
    if (scanning_)
        context_.jobs().setProgress(scanJob_, ++scanned_);
}

void BrowserCommands::stopScan()
{
    if (!scanning_)
        return;
    loader_.cancel();
    scanning_ = false;
    // std::exchange passes the old job id to detach and leaves 0, and the scanning_ check makes a
    // second call do nothing.
    context_.jobs().detach(std::exchange(scanJob_, 0));
}

void BrowserCommands::FileViewChange()
{
    // Only a load this change starts carries on the program's own pick.
    const bool picked = std::exchange(picking_, false);
    // IsCancel is set just before the selection is moved back below; the next call, such as the
    // one that move causes, returns at once and clears it.
    if (IsCancel) {
        IsCancel = false;
        return;
    }
    const int single = folder_.singleSelection();
    Document& doc = context_.document();
    // Something is loaded only when single >= 0 and it names a file other than the one shown.
    if (single >= 0 && folder_.file(single) != doc.FileName) {
        if (images_.AskSaveImage()) {
            IsCancel = true;
            folder_.setModifiers({});
            // Back to the thumbnail of the picture still shown.
            folder_.SetSelected(folder_.indexOf(doc.FileName));
            context_.commandsChanged();
            return;
        }
        if (shapeFiles_.AskSaveShapes()) {
            context_.commandsChanged();
            return;
        }
        // picking_ is restored just before the load, so its report continues the walk.
        picking_ = picked;
        images_.LoadChosenFile(folder_.file(single), picked);
    }
    context_.commandsChanged();
}

void BrowserCommands::chosenFileLoaded(const QString& fileName, bool shown)
{
    const int index = folder_.indexOf(fileName);
    if (picking_)
        pickedFileLoaded(fileName, index, shown);
    else if (!shown)
        // Back to the thumbnail of the picture still shown.
        highlightShownPicture();
    if (index < 0)
        return;
    // Next first: a folder is mostly walked forwards.
    QStringList neighbours;
    // Example: index 0 of five decodes only file 1, index 4 only file 3, and index 2 decodes file
    // 3 then file 1.
    for (const int near : {index + 1, index - 1}) {
        if (near >= 0 && near < folder_.count())
            neighbours << folder_.file(near);
    }
    images_.decodeAhead(neighbours);
}

void BrowserCommands::StartButtonClick()
{
    folder_.go(FolderModel::Step::Start);
}

void BrowserCommands::PreviousButtonClick()
{
    folder_.go(FolderModel::Step::Previous);
}

void BrowserCommands::NextButtonClick()
{
    folder_.go(FolderModel::Step::Next);
}

void BrowserCommands::EndButtonClick()
{
    folder_.go(FolderModel::Step::End);
}

void BrowserCommands::RefreshItemClick()
{
    tree_.refresh();
    if (tree_.hasSelection())
        showFolderKeepingPicture(tree_.path());
}

void BrowserCommands::fileSaved(const QString& fileName)
{
    // Saves outside the listed folder change nothing; a new file is appended and its thumbnail
    // read.
    if (fileName.isEmpty() || !folder_.isFolderOf(fileName))
        return;
    if (folder_.indexOf(fileName) < 0)
        folder_.append(fileName);
    highlightShownPicture();
    deletedFiles_.remove(fileName);
    loadThumbnail(fileName);
}

void BrowserCommands::CopyFileItemClick()
{
    FileBuffer = folder_.selectedFiles();
    context_.commandsChanged();
}

void BrowserCommands::SelectFileItemClick()
{
    folder_.selectAll();
    context_.commandsChanged();
}

bool BrowserCommands::renameSucceeded(RenameResult result, Msg failure)
{
    switch (result) {
    // Empty, duplicate and failed renames each show their message and return false; only Renamed
    // lets the caller go on.
    case RenameResult::Empty:
        context_.host().message(msg(Msg::NewNameEmpty));
        return false;
    case RenameResult::SameName:
    case RenameResult::Taken:
        context_.host().message(msg(Msg::NameAlreadyExists));
        return false;
    case RenameResult::Failed:
        context_.host().message(msg(failure) + msg(Msg::AdminHint));
        return false;
    case RenameResult::Renamed:
        break;
    }
    return true;
}

void BrowserCommands::RenameFileItemClick()
{
    // The first selected thumbnail is renamed; the message appears only when none is selected.
    const int index = int(folder_.selection().ThumbSelection.indexOf(true));
    if (index < 0) {
        context_.host().message(msg(Msg::SelectOnlyOneFile));
        return;
    }
    const QString old = folder_.file(index);
    const QString name = QFileInfo(old).fileName();
    // The prompt offers the name without its last extension: "beach.small.jpg" offers
    // "beach.small", and a name without a dot is offered whole.
    const qsizetype dot = name.lastIndexOf('.');
    const auto answer = context_.host().inputText(msg(Msg::RenameFileCaption), msg(Msg::NewNamePrompt) + ':',
                                                  dot < 0 ? name : name.left(dot));
    if (!answer)
        return;
    QString renamed;
    if (!renameSucceeded(renameFile(old, *answer, &renamed), Msg::UnableToRenameFile))
        return;
    folder_.rename(index, renamed);
    // The shown picture follows its file, so a later save goes to the new name.
    if (context_.document().FileName == old)
        context_.document().fileRenamed(renamed);
}

void BrowserCommands::CopyFolderItemClick()
{
    FolderBuffer = tree_.path();
    context_.commandsChanged();
}

void BrowserCommands::selectTreePath(const QString& path, bool attached)
{
    // HandlerAttached holds the given value only while the path is set, then is always back to
    // true.
    tree_.HandlerAttached = attached;
    tree_.setPath(path);
    tree_.HandlerAttached = true;
    tree_.showSelectedAtTop();
}

void BrowserCommands::RenameFolderItemClick()
{
    const QString path = tree_.path();
    if (path.isEmpty())
        return;
    const auto answer = context_.host().inputText(msg(Msg::RenameFolderCaption), msg(Msg::NewNamePrompt) + ':',
                                                  QFileInfo(path).fileName());
    if (!answer)
        return;
    QString renamed;
    if (!renameSucceeded(renameFolder(path, *answer, &renamed), Msg::UnableToRenameFolder))
        return;
    // The view lists the files under their new paths when it showed the renamed folder, and the
    // picture shown follows its file.
    const QString shown = folder_.folder();
    // The added slash keeps /p/ab from counting as inside /p/a. Example: renaming /p/a to /p/c
    // while /p/a/b is listed relists /p/c/b, and a shown /p/a/b/x.jpg becomes /p/c/b/x.jpg.
    const bool showsRenamed = shown == path || shown.startsWith(path + '/');
    selectTreePath(renamed, false);
    if (showsRenamed) {
        Document& doc = context_.document();
        if (doc.FileName.startsWith(path + '/'))
            doc.fileRenamed(renamed + doc.FileName.mid(path.size()));
        if (scanning_)
            stopScan();
        scanFolder(renamed + shown.mid(path.size()), Rescan::Keep);
    }
    context_.commandsChanged();
}

void BrowserCommands::NewFolderItemClick()
{
    const auto answer = context_.host().inputText(msg(Msg::NewFolderCaption), msg(Msg::FolderNamePrompt) + ':', {});
    if (!answer)
        return;
    // Blank names are refused before the parent is checked. A name with a slash is refused so the
    // folder is made directly in the selected one.
    if (answer->trimmed().isEmpty()) {
        context_.host().message(msg(Msg::FolderNameEmpty));
        return;
    }
    if (!tree_.hasSelection()) {
        context_.host().message(msg(Msg::SelectParentFolder));
        return;
    }
    const QString folder = QDir(tree_.path()).filePath(*answer);
    if (answer->contains('/') || !QDir().mkdir(folder)) {
        context_.host().message(msg(Msg::UnableToCreateFolder));
        return;
    }
    selectTreePath(folder, true);
    context_.commandsChanged();
}

void BrowserCommands::SetPathItemClick()
{
    const QString current = tree_.path();
    // Cancelling keeps the current path, which is then checked like a typed one.
    const QString answer = context_.host()
                               .inputText(msg(Msg::SetFolderPathCaption), msg(Msg::FolderPathPrompt), current)
                               .value_or(current);
    if (!QFileInfo(answer).isDir() || !tree_.setPath(answer)) {
        context_.host().message(msg(Msg::NoSuchFolderPath));
        return;
    }
    tree_.showSelectedAtTop();
}

void BrowserCommands::FilesViewItemClick()
{
    if (!filesViewForm_.runModal(options()))
        return;
    // The new options reach the view first, then the folder is listed again with them.
    view_.optionsChanged();
    if (tree_.hasSelection())
        showFolderKeepingPicture(tree_.path());
}

void BrowserCommands::FolderTreeItemClick()
{
    // The tree takes the options only when runModal returns true.
    if (folderTreeForm_.runModal(context_.state().FolderTree))
        tree_.applyOptions(context_.state().FolderTree);
}
