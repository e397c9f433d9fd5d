#pragma once

#include "browser/ThumbnailLoader.h"
#include "slides/SlideListEdits.h"

#include <QDialog>

class FittedImage;
class QLineEdit;
class QListWidget;
class QPushButton;
class FolderModel;
class UiHost;
struct SlideList;

// "Slide Manager": builds the slide list from one folder, previews, orders, sorts and thins it,
// and opens and saves slide list files. The list itself lives in the program's state.
class TSlideManForm : public QDialog {
    Q_OBJECT

public:
    static constexpr int PreviewWidth = 225;
    static constexpr int PreviewHeight = 274;

    TSlideManForm(UiHost& host, SlideList& slides, const FolderModel& folder, QWidget* parent = nullptr);

    // SlideManItemClick: an empty list is filled from the shown folder first.
    void runModal();
    // After the list was restored from the settings: entry 0 selected and previewed.
    void listRestored();

    void ClearImage();
    void ShowCaption();
    void ButtonEnable();
    // Writes the list to FileName; false (and a message) when it stopped.
    bool SaveSlides();
    // True when the caller must stop: the user cancelled, or chose to save and it did not happen.
    bool AskSave();
    ThumbnailLoader& previewLoader() { return previewLoader_; }

    QLineEdit* FolderEdit;
    QListWidget* List;
    FittedImage* Image;
    QPushButton *OpenButton, *SaveButton, *SaveAsButton, *SortButton, *StartButton, *UpButton, *DownButton, *EndButton,
        *DeleteButton, *LoadButton, *CloseButton;

public slots:
    void OpenButtonClick();
    void SaveButtonClick();
    void SaveAsButtonClick();
    void LoadButtonClick();
    void SortButtonClick();
    void StartButtonClick();
    void UpButtonClick();
    void DownButtonClick();
    void EndButtonClick();
    void DeleteButtonClick();
    void CloseButtonClick();
    void ListClick();
    // FormClose: stays open when AskSave says stop.
    void reject() override;

private:
    // The slide list files of the Open and Save dialogs, in the interface language.
    static QString filter();
    void buildLayout();
    void connectButtons();
    SlideListEdits edits() const;
    // A list edit: applied to the entries and the selection, marks the list modified.
    void applyEdit(void (SlideListEdits::*edit)());
    void showList(const SlideListEdits& list);
    // Folder text, entries with entry 0 selected and previewed, caption and buttons.
    void showNewList(const QString& folder, const QStringList& entries);
    void preview(int index);
    bool askFileName();

    UiHost& host_;
    SlideList& slides_;
    const FolderModel& folder_;
    ThumbnailLoader previewLoader_;
};
