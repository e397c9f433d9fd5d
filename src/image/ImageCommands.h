#pragma once

#include "app/UiHost.h"

#include <QObject>

class Document;
class TMainForm;

// The image document's commands: open, new, paste, save, print, copy and JPEG quality.
class ImageCommands : public QObject {
    Q_OBJECT

public:
    explicit ImageCommands(TMainForm& form);

    void connectMenu();

    // True when the asking action must be abandoned.
    bool AskSaveImage();
    bool OpenImage(const QString& fileName);
    void NewImage(int width, int height, TColor color);
    void PasteImage(const QImage& image);
    bool SaveImage();

    static const QString OpenFilter;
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
    void replaceDocumentImage();
    void discardShapes();
    bool askBothSaveQuestions();

    TMainForm& form_;
    Document& doc_;
    FileDialogSpec saveDialog_;
};
