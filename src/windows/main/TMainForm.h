#pragma once

#include "image/Document.h"
#include "jobs/JobRunner.h"
#include "main/MainCommands.h"
#include "seams/CommandContext.h"
#include "undo/UndoHistory.h"

#include <QMainWindow>

#include <memory>

class BrowserCommands;
class EffectCommands;
class PhotoCommands;
class TCropForm;
class FolderTreeView;
class GifCommands;
class ThumbnailView;
class TAboutForm;
class THelpForm;
class ImageCommands;
class ImageMouse;
class ImageNavigation;
class ImageView;
class ImageViewport;
class JobProgressPanel;
class ShapeCommands;
class ShapeWindowCommands;
class SlideCommands;
class TShapePropForm;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class SettingsCommands;
class ShapeFileCommands;
class UiHost;
struct ToolWindows;
class FolderModel;
struct OpenRequest;
struct ProgramState;

// The main window: owns the document, routes menu commands to the command classes and keeps
// the view and every action's enabled state in step with the document.
class TMainForm : public QMainWindow, public CommandContext {
    Q_OBJECT

public:
    TMainForm(UiHost& host, ProgramState& state, FolderModel& folder);
    ~TMainForm() override;

    // Takes the command classes the application made once every window existed.
    void adoptCommands(MainCommands commands, const ToolWindows& windows);
    const MainCommands& commands() const { return commands_; }

    ImageCommands& imageCommands() { return *commands_.images; }
    ImageMouse& imageMouse() { return *commands_.mouse; }
    ShapeFileCommands& shapeFileCommands() { return *commands_.shapeFiles; }
    BrowserCommands& browserCommands() { return *commands_.browser; }
    SettingsCommands& settingsCommands() { return *commands_.settings; }
    SlideCommands& slideCommands() { return *commands_.slides; }
    GifCommands& gifCommands() { return *commands_.gif; }

    // CommandContext
    Document& document() override { return doc_; }
    ProgramState& state() override { return state_; }
    UiHost& host() override { return host_; }
    UndoHistory& history() override { return history_; }
    void commandsChanged() override;
    void endShapeTool() override;
    void CloseCropForm() override;
    void CalcImageRatio() override;
    QPoint toImagePoint(QPoint controlPoint) const override;
    QPoint visibleImageOrigin() const override;
    void repaintImage() override;
    void showLasso(QRect imageRect, const QPen& pen) override;
    void hideLasso() override;
    void setImageCursor(Qt::CursorShape shape) override;
    // Status panel 1: the image point under the pointer, while it lies on the image.
    void showPointerPosition(QPoint imagePoint) override;
    void popupShapeMenu() override;
    JobRunner& jobs() override { return jobs_; }
    void showHint(const QString& text) override;
    void hideHint() override;

    // Opens maximized; un-maximizing gives a centred part of the screen.
    void showAtStart();

    // Opens what the command line or a drop asks for: a picture after the save questions, or
    // says that the path does not exist.
    void OpenRequested(const OpenRequest& request);

    void WriteStatus();
    // Every action's enabled state, the navigation bar's and the modified mark, from the
    // document and the program state.
    void UpdateActions();

    // Menu items, named as the program names them.
    QMenu *FileItem, *EditItem, *ViewItem, *PhotoItem, *EffectsItem, *ShapesItem, *OptionsItem, *HelpItem;
    QMenu *NoiseItem, *WarpItem;
    QAction *NewItem, *NewFolderItem, *OpenItem, *OpenShapesItem, *OpenSetItem, *SetPathItem, *SaveItem, *SaveAsItem,
        *SaveShapesItem, *SaveShapesAsItem, *SaveSetAsItem, *PrintItem, *ExitItem;
    QAction *UndoItem, *RedoItem;
    QAction *CutShapeItem, *CopyShapeItem, *PasteShapeItem, *DeleteShapeItem, *SelectShapeItem, *CopyFileItem,
        *PasteFileItem, *DeleteFileItem, *RenameFileItem, *SelectFileItem, *CopyFolderItem, *PasteFolderItem,
        *DeleteFolderItem, *RenameFolderItem, *CopyImageItem, *PasteImageItem;
    QAction *RefreshItem, *ShapePropItem, *FilePanelItem, *ImageItem, *NavigationBarItem, *StatusBarItem;
    QAction *ResizeItem, *CropItem, *SlideManItem, *SlideShowItem, *SaveGIFItem, *FullScreenItem, *RedEyesItem;
    QAction *InvertItem, *GrayscaleItem, *ContrastItem, *BrightnessItem, *ColorItem, *BlurItem, *LightnessItem,
        *DarknessItem, *SplitLightItem, *SepiaItem, *SolorizeItem, *PosterizeItem, *FadeItem, *EmbossItem, *MosaicItem,
        *SaturationItem, *SplitBlurItem, *TraceItem, *ColorNoiseItem, *MonoNoiseItem, *TileItem, *SpotLightItem,
        *FishEyeItem, *TwistItem;
    QAction *PencilItem, *LineItem, *RectangleItem, *EllipseItem, *ArcItem, *ChordItem, *PieItem, *PolygonItem,
        *BezierItem, *FillItem, *TextItem, *PictureItem, *ListItem, *InitPropItem;
    QAction *FilesViewItem, *FolderTreeItem, *JPEGItem, *ColorManagementItem, *SiteItem, *AboutItem;
    QMenu *FolderMenu, *FileMenu, *ShapeMenu;
    QAction *FolderNewItem, *FolderPathItem, *FolderCopyItem, *FolderPasteItem, *FolderDeleteItem, *FolderRenameItem;
    QAction *FileCopyItem, *FilePasteItem, *FileDeleteItem, *FileRenameItem, *FileSelectItem;
    QAction *ShapeCutItem, *ShapeCopyItem, *ShapePasteItem, *ShapeDeleteItem, *ShapeSelectItem, *ShapePropertiesItem;

    // Controls.
    QSplitter* ImageSplitter;
    QWidget* FilePanel;
    FolderTreeView* FolderTree;
    QSplitter* FileSplitter;
    ThumbnailView* FileView;
    JobProgressPanel* ScanPanel;
    QScrollArea* ImageScroll;
    ImageView* Image;
    QScrollArea* ImagePanelScroller;
    QWidget* ImagePanel;
    // StopButton stops every running job.
    QPushButton *StartButton, *PreviousButton, *NextButton, *EndButton, *StopButton, *LeftButton, *RightButton;
    QCheckBox* FitCheck;
    QLabel* ScaleLabel;
    QComboBox* ScaleCombo;
    QLabel* PercentLabel;
    QLabel* StatusPanels[5];

    bool IsStart = true;

signals:
    // The save questions are answered and the program goes: its windows are hidden next, then
    // the settings are written.
    void closing();

public slots:
    void FitCheckClick();
    void ScaleComboChange();
    void LeftButtonClick();
    void RightButtonClick();
    void FilePanelItemClick();
    void ImageItemClick();
    void NavigationBarItemClick();
    void StatusBarItemClick();
    void ExitItemClick();
    void SiteItemClick();
    void AboutItemClick();
    void UndoItemClick();
    void RedoItemClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Composes what is on screen anew; only the document's reports ask.
    void DrawImage();
    void buildMenus();
    void buildPopupMenus();
    void buildLayout();
    QWidget* buildNavigationBar();
    void buildStatusBar();
    void connectViewControls();
    void FormCreate();
    void FormResize();
    void FormActivate();
    void ImagePanelEnable(bool value);
    void enableImageCommands(bool enabled);
    void enableShapeEditCommands();
    void enableUndoCommands();
    void endEditModes();
    // The one place that follows the document: the view, the status, the picture and every
    // action's enabled state, once per report.
    void documentChanged(DocumentChanges what);
    void showStepsDropped(bool newest);
    void enableShapeWindowCommands(bool imageShown);
    void placeShapePropForm(const QRect& desktop, int top);
    // The left edge that puts the window 20 pixels from the desktop's right edge.
    int rightEdgeLeft(const QRect& desktop, const QWidget& window) const;
    // The window's frame, or before the window manager framed it, the frame it will get.
    QSize expectedFrameSize(const QWidget& window) const;
    void enableBrowserCommands();
    void enableSaveCommands(bool imageShown);
    void rotate(bool left);
    QString statusPathText() const;

    UiHost& host_;
    ProgramState& state_;
    FolderModel& folder_;
    Document doc_;
    UndoHistory history_{doc_};
    // Before the command classes: they hold it, and it outlives them.
    JobRunner jobs_;
    // Tracked from the clipboard's signal: asking the clipboard itself can wait on another program.
    bool clipboardHasImage_ = false;
    THelpForm* helpForm_ = nullptr;
    TShapePropForm* shapePropForm_ = nullptr;
    TAboutForm* aboutForm_ = nullptr;
    TCropForm* cropForm_ = nullptr;
    std::unique_ptr<ImageViewport> viewport_;
    MainCommands commands_;
    ImageNavigation* navigation_ = nullptr;
};
