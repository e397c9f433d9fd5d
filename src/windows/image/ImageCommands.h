#pragma once

#include "image/Document.h"
#include "image/source/PictureLoader.h"
#include "seams/UiHost.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <mutex>
#include <optional>

class CommandContext;
class QAction;
class ShapeFileCommands;
class TJPEGForm;
class TNewForm;

// The image document's commands: open, new, paste, save, print, copy and JPEG quality.
class ImageCommands : public QObject {
    Q_OBJECT

public:
    struct Actions {
        QAction *OpenItem, *NewItem, *PasteImageItem, *SaveItem, *SaveAsItem, *PrintItem, *CopyImageItem, *JPEGItem;
    };

    ImageCommands(CommandContext& context, ShapeFileCommands& shapeFiles, TNewForm& newForm, TJPEGForm& jpegForm);

    void connectActions(const Actions& actions);

    // True when the asking action must be abandoned.
    bool AskSaveImage();
    // Decodes the file in the background and then opens it as "Open Image..." does; on failure
    // "Invalid file format!" with the reader's reason, and the document stays as it was. A later open or chosen file
    // replaces a decode still running.
    void OpenImage(const QString& fileName);
    // Opens a picture asked for from outside the menus (a drop, the command line) as "Open
    // Image..." does, after the save questions.
    void OpenOnRequest(const QString& fileName);
    // A file chosen in the browser, decoded in the background: shown fitted; on failure
    // "Unable to load image!" with the reader's reason, and the previous picture stays with its
    // name. `chosenFileLoaded` follows either way. A file the program picked itself (`quiet`) fails without a word and
    // changes nothing.
    void LoadChosenFile(const QString& fileName, bool quiet = false);
    // Decodes these files ahead (the neighbours of the shown picture), so choosing one later
    // shows it at once.
    void decodeAhead(const QStringList& files) { loader_.decodeAhead(files); }
    // A picture is being decoded to be shown; Stop ends it.
    bool loadingPicture() const { return loader_.busy(); }
    void stopLoadingPicture();
    PictureLoader& pictureLoader() { return loader_; }
    void NewImage(int width, int height, TColor color);
    void PasteImage(const QImage& image);
    // Writes the picture now, on the window thread, for a question that must be answered before
    // anything else happens. A save running in the background is stopped first.
    bool SaveImage();
    // "Save Image" or "Save Image As..." from the menu is writing in the background.
    bool saving() const { return saveJob_ != 0; }

signals:
    void chosenFileLoaded(const QString& fileName, bool shown);
    // A picture opened from outside the browser (Open Image, the command line, a drop) is shown.
    void pictureOpened(const QString& fileName);

public slots:
    // A decode that takes a while gets a row of the progress panel, whose "Stop" ends it.
    void showLoadingProgress();
    void OpenItemClick();
    void NewItemClick();
    void PasteImageItemClick();
    // Return whether the image was saved.
    bool SaveItemClick();
    bool SaveAsItemClick();
    // The menu's saves: written on the job runner with a row of the progress panel, whose "Stop"
    // leaves the old file as it was. Nothing while one runs.
    void saveInBackground();
    void saveAsInBackground();
    void PrintItemClick();
    void CopyImageItemClick();
    void JPEGItemClick();

private:
    enum class Way { Open, Chosen, Picked };
    struct PendingPicture {
        Way way = Way::Open;
        // Where the history stood when the save questions were answered.
        int historyIndex = 0;
        int historyCount = 0;
        QString file;
    };

    void requestPicture(const QString& fileName, Way way);
    void endLoadingProgress();
    void pictureLoaded(const QString& fileName, const LoadedPicture& picture);
    void pictureCompleted(const QString& fileName, const LoadedPicture& picture);
    Document::NewPicture openedPicture(const QString& fileName, LoadedPicture picture) const;
    bool editedSinceRequest() const;
    void showOpened(const QString& fileName, LoadedPicture picture);
    void showChosen(const QString& fileName, LoadedPicture picture);
    void replacePicture(Document::NewPicture picture);
    bool askBothSaveQuestions();
    // The name "Save Image As..." chose, after its questions.
    std::optional<QString> chooseSaveName();
    void startSave(const QString& fileName);
    void saveEnded(const QString& fileName, bool written, const QString& reason);
    bool mayReplace(const QString& fileName);
    // The current picture's folder, else the browser's: where the file dialogs open.
    QString dialogFolder() const;
    QString proposedSaveExtension(const QString& suffix) const;

    CommandContext& context_;
    Document& doc_;
    ShapeFileCommands& shapeFiles_;
    TNewForm& newForm_;
    TJPEGForm& jpegForm_;
    FileDialogSpec saveDialog_;
    PictureLoader loader_;
    PendingPicture pending_;
    QTimer loadingTimer_;
    // The progress panel's row of a decode that takes a while.
    quint64 loadingJob_ = 0;
    quint64 saveJob_ = 0;
    // What the document went through while its save was running.
    DocumentChanges changedWhileSaving_;
    // Held while a file is written, so a save on the window thread follows the one in the background.
    std::shared_ptr<std::mutex> writing_ = std::make_shared<std::mutex>();
};
