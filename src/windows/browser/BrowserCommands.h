#pragma once

#include "browser/FileOperations.h"
#include "browser/ThumbnailLoader.h"
#include "jobs/JobRunner.h"
#include "text/MessageTable.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>

class CommandContext;
class FolderModel;
class FolderTreeView;
class ImageCommands;
class QAbstractButton;
class QAction;
class QMenu;
class ShapeFileCommands;
class TFilesViewForm;
class TFolderTreeForm;
class ThumbnailView;
struct ThumbnailOptions;

// The browser's commands: choosing a folder and a thumbnail, the navigation buttons, Refresh,
// and the file and folder operations of the Edit and File menus and the two popup menus.
class BrowserCommands : public QObject {
    Q_OBJECT

public:
    struct Actions {
        QAction *CopyFileItem, *PasteFileItem, *DeleteFileItem, *RenameFileItem, *SelectFileItem, *CopyFolderItem,
            *PasteFolderItem, *DeleteFolderItem, *RenameFolderItem, *NewFolderItem, *SetPathItem, *RefreshItem,
            *FilesViewItem, *FolderTreeItem;
        QAbstractButton *StartButton, *PreviousButton, *NextButton, *EndButton;
    };
    // What the Edit, File and popup menus may do now.
    struct FileStates {
        bool selectAll, paste, copyDelete, rename;
    };
    struct FolderStates {
        bool copy, paste, rename, remove;
    };

    BrowserCommands(CommandContext& context, ImageCommands& images, ShapeFileCommands& shapeFiles, FolderModel& folder,
                    FolderTreeView& tree, ThumbnailView& view, TFilesViewForm& filesViewForm,
                    TFolderTreeForm& folderTreeForm);

    void connectActions(const Actions& actions);
    // Popups select (tree) or keep (view) and show the menus.
    void connectMenus(QMenu& folderMenu, QMenu& fileMenu);

    FileStates fileItemsEnable() const;
    FolderStates folderItemsEnable() const;
    // A long operation runs: the other browser commands wait.
    bool busy() const { return busy_; }
    // The shown picture's file was moved away by Delete Files.
    bool shownFileDeleted(const QString& fileName) const { return deletedFiles_.contains(fileName); }
    ThumbnailLoader& loader() { return loader_; }

    // The browser moves to the user's Pictures folder, else the home folder, keeping the picture
    // shown.
    void openStartFolder();
    // The tree moves to the folder, which is scanned and shown from its first picture.
    void openFolder(const QString& folder);
    // The browser moves to the folder (or lists it again) and the picture shown stays: its
    // thumbnail is the one highlighted, else none is.
    void showFolderKeepingPicture(const QString& folder);
    // After a save: the file's thumbnail appears or is renewed when it lies in the shown folder.
    void fileSaved(const QString& fileName);

    QStringList FileBuffer;
    QString FolderBuffer;
    bool IsCancel = false;

signals:
    // A short note for the status bar.
    void noteShown(const QString& text);

public slots:
    void FolderTreeChange(const QString& path);
    void FileViewChange();
    void StartButtonClick();
    void PreviousButtonClick();
    void NextButtonClick();
    void EndButtonClick();
    void RefreshItemClick();
    void CopyFileItemClick();
    void PasteFileItemClick();
    void DeleteFileItemClick();
    void RenameFileItemClick();
    void SelectFileItemClick();
    void CopyFolderItemClick();
    void PasteFolderItemClick();
    void DeleteFolderItemClick();
    void RenameFolderItemClick();
    void NewFolderItemClick();
    void SetPathItemClick();
    void FilesViewItemClick();
    void FolderTreeItemClick();

private:
    // Runs a file operation as a job; the tree and the view wait until `done` has taken its result.
    void startFileJob(const QString& caption, JobRunner::Work work, std::function<void()> done);
    // A folder chosen shows its first readable picture unless the one shown is there; one listed
    // again keeps its selection and the picture shown.
    enum class Rescan { Choose, Keep };
    void scanFolder(const QString& folder, Rescan how);
    void loadThumbnails(const QStringList& files);
    void loadThumbnail(const QString& file);
    // Says why a rename did not happen; true when it did.
    bool renameSucceeded(RenameResult result, Msg failure);
    void thumbnailReady(int index, const QImage& picture);
    void chosenFileLoaded(const QString& fileName, bool shown);
    void showPictureFolder(const QString& fileName);
    // The picture shown becomes the current thumbnail; false when it is not listed.
    bool highlightShownPicture();
    // The program picks the folder's first picture itself: unreadable ones are passed over.
    void pickFirstReadable();
    void pickedFileLoaded(const QString& fileName, int index, bool shown);
    void stopScan();
    void selectTreePath(const QString& path, bool attached);
    ThumbnailOptions& options() const;

    CommandContext& context_;
    ImageCommands& images_;
    ShapeFileCommands& shapeFiles_;
    FolderTreeView& tree_;
    FolderModel& folder_;
    ThumbnailView& view_;
    TFilesViewForm& filesViewForm_;
    TFolderTreeForm& folderTreeForm_;
    ThumbnailLoader loader_;
    // The files of the thumbnail scan by the loader's index.
    QStringList scanFiles_;
    int scanned_ = 0;
    quint64 scanJob_ = 0;
    bool scanning_ = false;
    bool busy_ = false;
    QSet<QString> deletedFiles_;
    // While the program picks the first picture: the names it passed over.
    bool picking_ = false;
    QStringList skipped_;
};
