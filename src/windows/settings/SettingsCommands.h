#pragma once

#include "settings/SettingsFile.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <optional>

class BrowserCommands;
class DocumentContext;
class ToolModes;
class FolderTreeView;
class ImageCommands;
class ImageMouse;
class PhotoCommands;
class QAction;
class QCheckBox;
class QComboBox;
class QMainWindow;
class QSplitter;
class QTimer;
class ShapeCommands;
class ShapeFileCommands;
class TCropForm;
class THelpForm;
class ThumbnailView;

// The settings file in the program: the start-up load, the save at exit, "Open Settings..." and
// "Save Settings As...", and bringing the windows in step with each section read.
class SettingsCommands : public QObject, private SettingsApplier {
    Q_OBJECT

public:
    struct Actions {
        QAction *OpenSetItem, *SaveSetAsItem;
    };
    // What the sections restore, beside the document and the state.
    struct Parts {
        QMainWindow& Window;
        QAction *ShapePropItem, *FilePanelItem, *ImageItem, *NavigationBarItem, *StatusBarItem;
        QSplitter *ImageSplitter, *FileSplitter;
        QCheckBox* FitCheck;
        QComboBox* ScaleCombo;
        FolderTreeView& FolderTree;
        ThumbnailView& FileView;
        THelpForm& HelpForm;
        TCropForm& CropForm;
        ImageCommands& Images;
        ShapeFileCommands& ShapeFiles;
        ShapeCommands& Shapes;
        PhotoCommands& Photo;
        BrowserCommands& Browser;
        ImageMouse& Mouse;
    };

    // The settings files of the Open and Save dialogs, in the interface language.
    static QString filter();

    SettingsCommands(DocumentContext& context, ToolModes& tools, const Parts& parts);

    void connectActions(const Actions& actions);

    // Reads a settings file and brings every window in step; false when it was not read whole.
    bool LoadSettings(const QString& fileName);
    // Writes the state as it is now.
    bool SaveSettings(const QString& fileName);
    // After the save questions at exit: writes the default file, creating its folder. Not reported.
    void saveAtExit();

    // Started once the main window first shows (500 ms, single shot): the start-up load.
    QTimer* SetTimer;

signals:
    // The slide list was read (A4 to A8): the slide manager shows it.
    void slideListRestored();
    // "Colour management" was read (L): the check item and the image view follow it.
    void colorManagementRestored();
    // The start-up load is over: what the command line asks for may open now.
    void startupLoadDone();

public slots:
    void SetTimerTimer();
    void OpenSetItemClick();
    void SaveSetAsItemClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(SettingsStep step) override;
    void applyMainWindow();
    void applyView();
    void applyDrawing();
    void restoreFolder();
    void keepWindowPlacement();
    void takeNormalBounds();
    void captureDrawingState();

    DocumentContext& context_;
    ToolModes& tools_;
    Parts parts_;
    // Bounds the main window takes when it next becomes normal: a maximized window is never
    // given bounds, or the window manager keeps it maximized with its content laid out smaller.
    std::optional<QRect> normalBounds_;
};
