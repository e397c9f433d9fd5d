#pragma once

#include "app/UiHost.h"

#include <QObject>

class CommandContext;
class Document;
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
    bool OpenImage(const QString& fileName);
    // Opens a picture asked for from outside the menus (a drop, the command line) as "Open
    // Image..." does, after the save questions.
    void OpenOnRequest(const QString& fileName);
    // A file chosen in the browser: shown fitted; on failure "Unable to load image!", no file
    // name, and the previous picture stays.
    bool LoadChosenFile(const QString& fileName);
    void NewImage(int width, int height, TColor color);
    void PasteImage(const QImage& image);
    bool SaveImage();

    // The open filter in the installed language; the save filter names only formats.
    static QString openFilter();
    static const QString SaveFilter;

public slots:
    void OpenItemClick();
    void NewItemClick();
    void PasteImageItemClick();
    // Return whether the image was saved.
    bool SaveItemClick();
    bool SaveAsItemClick();
    void PrintItemClick();
    void CopyImageItemClick();
    void JPEGItemClick();

private:
    void replacePicture(QImage raster);
    bool askBothSaveQuestions();
    bool mayReplace(const QString& fileName);

    CommandContext& context_;
    Document& doc_;
    ShapeFileCommands& shapeFiles_;
    TNewForm& newForm_;
    TJPEGForm& jpegForm_;
    FileDialogSpec saveDialog_;
};
